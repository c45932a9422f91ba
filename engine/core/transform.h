#pragma once
#include <string_view>
#include <vector>

#include "engine/core/math.h"

namespace marbo {

class GameObject;

/// Position, rotation and scale of an object relative to its parent; part of every GameObject.
class Transform {
public:
    explicit Transform(GameObject& owner) : m_owner(&owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject& gameObject() const { return *m_owner; }

    Vec3 localPosition{0, 0, 0};
    Quat localRotation{1, 0, 0, 0};
    Vec3 localScale{1, 1, 1};

    Vec3 position() const;
    void SetPosition(const Vec3& world);
    Quat rotation() const;
    void SetRotation(const Quat& world);
    Vec3 eulerAngles() const { return QuatToEuler(rotation()); }
    void SetEulerAngles(const Vec3& degrees) { SetRotation(EulerToQuat(degrees)); }
    Vec3 localEulerAngles() const { return QuatToEuler(localRotation); }
    void SetLocalEulerAngles(const Vec3& degrees) { localRotation = EulerToQuat(degrees); }
    Vec3 lossyScale() const;

    Vec3 forward() const { return rotation() * Vec3(0, 0, 1); }
    Vec3 up() const { return rotation() * Vec3(0, 1, 0); }
    Vec3 right() const { return rotation() * Vec3(1, 0, 0); }

    /// Matrix from this object's space to world space (left-handed, column vectors).
    Mat4 localToWorldMatrix() const;
    Vec3 TransformPoint(const Vec3& local) const;
    Vec3 InverseTransformPoint(const Vec3& world) const;
    void Translate(const Vec3& worldDelta) { SetPosition(position() + worldDelta); }
    /// Turns by Euler degrees about the object's own axes.
    void Rotate(const Vec3& degrees) { localRotation = localRotation * EulerToQuat(degrees); }

    Transform* parent() const { return m_parent; }
    /// Re-parents; with worldPositionStays the world pose is kept, otherwise the local values are.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    int childCount() const { return static_cast<int>(m_children.size()); }
    Transform* GetChild(int index) const { return m_children.at(static_cast<size_t>(index)); }
    const std::vector<Transform*>& children() const { return m_children; }
    /// Direct child by name, or a path "a/b/c" of children; nullptr when absent.
    Transform* Find(std::string_view nameOrPath) const;
    int GetSiblingIndex() const;
    Transform* root();
    bool IsChildOf(const Transform& other) const;

private:
    friend class GameObject;
    friend class World;
    void DetachChild(Transform* child);

    GameObject* m_owner;
    Transform* m_parent = nullptr;
    std::vector<Transform*> m_children;
};

}  // namespace marbo
