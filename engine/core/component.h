#pragma once
#include <memory>
#include <string>

#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/core/reflect.h"
#include "engine/time/coroutine.h"

namespace marbo {

class GameObject;
class Transform;

/// A solid contact reported to both bodies' components, with the other body's object.
struct Collision {
    GameObject* gameObject = nullptr;
    Vec3 point{0, 0, 0};
    Vec3 normal{0, 0, 0};
    Vec3 relativeVelocity{0, 0, 0};
};

/// Base of every behaviour attached to a GameObject. Steps, in the order the engine calls them:
/// Awake (when the object first becomes active), OnEnable, Start (once, before the first Update),
/// FixedUpdate (each physics step), Update, LateUpdate, OnDisable, OnDestroy.
class Component {
public:
    Component();
    Component(const Component& other);
    Component& operator=(const Component&) = delete;
    virtual ~Component();

    virtual const TypeInfo& Type() const = 0;
    /// A copy with the same field values, not yet attached (template copies).
    virtual std::unique_ptr<Component> Clone() const = 0;

    GameObject& gameObject() const { return *m_object; }
    Transform& transform() const;
    const std::string& name() const;
    const std::string& tag() const;
    bool CompareTag(std::string_view tag) const;

    /// Switched-off components get no Start, Update, FixedUpdate or LateUpdate.
    bool enabled() const { return m_enabled; }
    void SetEnabled(bool value);
    bool isActiveAndEnabled() const { return m_enableDelivered; }

    /// Starts a delayed sequence owned by this component; it runs at once up to its first wait.
    SequenceId StartCoroutine(Coroutine routine);
    void StopCoroutine(SequenceId id);
    void StopAllCoroutines();

    /// Calls a public operation declared in the type's description, as SendMessage does; false when absent.
    bool SendMessage(std::string_view method, const MethodArg& arg = {});

    template <class T>
    T* GetComponent() const;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

    virtual void OnCollisionEnter(const Collision&) {}
    virtual void OnCollisionStay(const Collision&) {}
    virtual void OnCollisionExit(const Collision&) {}
    virtual void OnTriggerEnter(GameObject&) {}
    virtual void OnTriggerStay(GameObject&) {}
    virtual void OnTriggerExit(GameObject&) {}

    virtual void OnApplicationFocus(bool) {}
    virtual void OnApplicationPause(bool) {}
    virtual void OnGUI() {}

    HandleRegistry::Id HandleId() const { return m_id; }

private:
    friend class GameObject;
    friend class World;
    GameObject* m_object = nullptr;
    HandleRegistry::Id m_id;
    bool m_enabled = true;
    bool m_awoken = false;
    bool m_enableDelivered = false;
    bool m_started = false;
    bool m_destroyPending = false;
};

template <class T>
Handle<T>::Handle(const T* target) {
    if (!target) return;
    if constexpr (std::is_base_of_v<Component, T>)
        m_id = static_cast<const Component*>(target)->HandleId();
    else
        m_id = target->HandleId();
}

/// Declares the reflection and copy hooks of a component type; put it first in the class body.
#define MARBO_COMPONENT(T)                                                                           \
public:                                                                                              \
    static const ::marbo::TypeInfo& StaticType();                                                    \
    const ::marbo::TypeInfo& Type() const override { return StaticType(); }                          \
    std::unique_ptr<::marbo::Component> Clone() const override { return std::make_unique<T>(*this); } \
                                                                                                     \
private:

}  // namespace marbo
