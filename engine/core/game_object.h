#pragma once
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/transform.h"

namespace marbo {

class Scene;

/// A scene object: name, tag, layer, active flag, transform and components. Created and destroyed
/// through the static operations below; the scene owns it, everyone else holds a Handle.
class GameObject {
  public:
    ~GameObject();
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    std::string name;
    std::string tag = "Untagged";
    int layer = 0;

    Transform& transform() { return m_transform; }
    const Transform& transform() const { return m_transform; }
    Scene* scene() const { return m_scene; }
    HandleRegistry::Id HandleId() const { return m_id; }

    bool activeSelf() const { return m_activeSelf; }
    bool activeInHierarchy() const;
    void SetActive(bool value);
    bool CompareTag(std::string_view t) const { return tag == t; }

    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = c.get();
        AttachComponent(std::move(c));
        return raw;
    }
    /// Attaches an already made component (used by loaders and copies).
    Component* AttachComponent(std::unique_ptr<Component> component);
    template <class T>
    T* GetComponent() const {
        for (const auto& c : m_components)
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (const auto& c : m_components)
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        return out;
    }
    /// First component of the type on this object or its descendants (depth first).
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    /// First component of the type on this object or its ancestors.
    template <class T>
    T* GetComponentInParent() const;
    const std::vector<std::unique_ptr<Component>>& components() const { return m_components; }
    /// Calls `deliver` for every component of this object, switched-off ones included, as contact and
    /// trigger events reach them; nothing while the object is inactive. Components added by a call are
    /// skipped.
    void ForEachContactReceiver(const std::function<void(Component&)>& deliver);

    /// Makes an object in the active scene (or the scene being built).
    static GameObject* Create(std::string name = "GameObject");
    /// First active object with this name in the loaded scenes.
    static GameObject* Find(std::string_view name);
    static GameObject* FindWithTag(std::string_view tag);
    static std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag);
    template <class T>
    static T* FindObjectOfType(bool includeInactive = false);
    template <class T>
    static std::vector<T*> FindObjectsOfType(bool includeInactive = false);

    /// Copies a template (a scene object or a prefab) into the active scene. A copy of an inactive template
    /// stays inactive. References among the template's own objects point at the copies.
    static GameObject* Instantiate(const GameObject& original, Transform* parent = nullptr,
                                   bool worldPositionStays = false);
    static GameObject* Instantiate(const GameObject& original, const Vec3& position, const Quat& rotation,
                                   Transform* parent = nullptr);
    /// Destroys at the end of the frame, or once `delay` seconds of game time have passed.
    static void Destroy(GameObject* object, float delay = 0.f);
    static void Destroy(Component* component, float delay = 0.f);
    /// Moves the object's root to the scene that survives loads.
    static void DontDestroyOnLoad(GameObject* object);

    bool destroyPending() const { return m_destroyPending; }

  private:
    friend class Transform;
    friend class World;
    friend class Scene;
    friend class Prefab;
    GameObject(std::string name, Scene* scene);
    static GameObject* CopyInactive(const GameObject& original, Transform* parent, bool worldPositionStays);
    void OnParentChanged(bool wasActiveInHierarchy);
    void CollectComponentsInChildren(const std::type_info* exact, bool includeInactive,
                                     std::vector<Component*>& out) const;

    Transform m_transform{*this};
    std::vector<std::unique_ptr<Component>> m_components;
    Scene* m_scene = nullptr;
    HandleRegistry::Id m_id;
    bool m_activeSelf = true;
    bool m_destroyPending = false;
};

template <class T>
T* Component::GetComponent() const {
    return m_object->GetComponent<T>();
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<Component*> all;
    CollectComponentsInChildren(nullptr, includeInactive, all);
    std::vector<T*> out;
    for (Component* c : all)
        if (auto* t = dynamic_cast<T*>(c)) out.push_back(t);
    return out;
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    auto all = GetComponentsInChildren<T>(includeInactive);
    return all.empty() ? nullptr : all.front();
}

template <class T>
T* GameObject::GetComponentInParent() const {
    for (const Transform* t = &m_transform; t; t = t->parent())
        if (T* c = t->gameObject().GetComponent<T>()) return c;
    return nullptr;
}

}  // namespace marbo
