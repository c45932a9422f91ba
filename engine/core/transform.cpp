/*
 * Computes world poses on demand by walking up the parent chain, and keeps parent and child links
 * in step. Only local values are stored, so a moved parent shows at once in its descendants. The
 * world setters convert back into the parent's space, and SetParent uses them to hold a pose while
 * the links change.
 */
#include "engine/core/transform.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/game_object.h"

namespace marbo {

Mat4 Transform::localToWorldMatrix() const {
    // Applied right to left: scale, rotation, then translation. Unrotated, with scale 2 and
    // position (5, 0, 0), the local point (1, 0, 0) lands at (7, 0, 0).
    Mat4 local = glm::translate(Mat4(1.f), localPosition) * glm::mat4_cast(localRotation) *
                 glm::scale(Mat4(1.f), localScale);
    return m_parent ? m_parent->localToWorldMatrix() * local : local;
}

Vec3 Transform::position() const {
    return m_parent ? m_parent->TransformPoint(localPosition) : localPosition;
}

void Transform::SetPosition(const Vec3& world) {
    localPosition = m_parent ? m_parent->InverseTransformPoint(world) : world;
}

Quat Transform::rotation() const { return m_parent ? m_parent->rotation() * localRotation : localRotation; }

void Transform::SetRotation(const Quat& world) {
    localRotation = m_parent ? glm::inverse(m_parent->rotation()) * world : world;
}

Vec3 Transform::lossyScale() const { return m_parent ? m_parent->lossyScale() * localScale : localScale; }

Vec3 Transform::TransformPoint(const Vec3& local) const {
    return Vec3(localToWorldMatrix() * Vec4(local, 1.f));
}

Vec3 Transform::InverseTransformPoint(const Vec3& world) const {
    return Vec3(glm::inverse(localToWorldMatrix()) * Vec4(world, 1.f));
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == m_parent || parent == this) return;
    if (parent && parent->IsChildOf(*this)) return;  // would make a cycle
    // Read before the links change; afterwards these would be computed through the new parent.
    const Vec3 worldPos = position();
    const Quat worldRot = rotation();
    const Vec3 worldScale = lossyScale();
    const bool wasActive = m_owner->activeInHierarchy();
    if (m_parent) m_parent->DetachChild(this);
    m_parent = parent;
    if (parent) parent->m_children.push_back(this);
    if (worldPositionStays) {
        SetPosition(worldPos);
        SetRotation(worldRot);
        const Vec3 ps = parent ? parent->lossyScale() : Vec3(1.f);
        // World scale 6 under a parent scale of 2 gives local 3. A parent axis of 0 gives 0, which
        // avoids the division.
        localScale = Vec3(ps.x != 0 ? worldScale.x / ps.x : 0.f, ps.y != 0 ? worldScale.y / ps.y : 0.f,
                          ps.z != 0 ? worldScale.z / ps.z : 0.f);
    }
    m_owner->OnParentChanged(wasActive);
}

void Transform::DetachChild(Transform* child) {
    m_children.erase(std::remove(m_children.begin(), m_children.end(), child), m_children.end());
}

Transform* Transform::Find(std::string_view path) const {
    const size_t slash = path.find('/');
    const std::string_view head = path.substr(0, slash);
    for (Transform* c : m_children) {
        if (c->m_owner->name != head) continue;
        if (slash == std::string_view::npos) return c;
        // A dead end goes on to the next sibling: with two children named "a", the path "a/b" is
        // still found under the second.
        if (Transform* deeper = c->Find(path.substr(slash + 1))) return deeper;
    }
    return nullptr;
}

int Transform::GetSiblingIndex() const {
    if (!m_parent) return 0;
    const auto& s = m_parent->m_children;
    return static_cast<int>(std::find(s.begin(), s.end(), this) - s.begin());
}

Transform* Transform::root() {
    Transform* t = this;
    while (t->m_parent) t = t->m_parent;
    return t;
}

bool Transform::IsChildOf(const Transform& other) const {
    // The walk starts at this transform, so it counts as a child of itself.
    for (const Transform* t = this; t; t = t->m_parent)
        if (t == &other) return true;
    return false;
}

}  // namespace marbo
