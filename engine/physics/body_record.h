#pragma once
#include <LinearMath/btMotionState.h>

#include <array>
#include <cstdint>
#include <glm/mat3x3.hpp>
#include <memory>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/rigidbody_constraints.h"

class btCollisionObject;
class btCollisionShape;

namespace marbo {
class GameObject;
class PhysicsWorld;
class Transform;
}  // namespace marbo

namespace marbo::physics_detail {

/// How a collider's body moves.
enum class BodyKind {
    Static,     ///< no Rigidbody: placed from its transform, never simulated
    Kinematic,  ///< a kinematic Rigidbody, or a collider riding along with a dynamic one
    Dynamic,    ///< the mass-carrying collider of a dynamic Rigidbody
};

/// The local values of a transform and of all its ancestors, to notice cheaply when any of them changed.
/// Queries check every body this way, so the first levels are kept inline.
class TransformStamp {
  public:
    /// True when `t` and its ancestors hold exactly the values taken last.
    bool Matches(const Transform& t) const;
    void Take(const Transform& t);

  private:
    struct Entry {
        const Transform* transform;
        Vec3 position;
        Quat rotation;
        Vec3 scale;
    };
    static constexpr size_t kInline = 3;
    const Entry& At(size_t i) const { return i < kInline ? m_inline[i] : m_deeper[i - kInline]; }
    std::array<Entry, kInline> m_inline{};
    std::vector<Entry> m_deeper;
    size_t m_count = 0;
};

/// Hands Bullet the pose a kinematic body should reach at the next step.
class KinematicMotionState : public btMotionState {
  public:
    explicit KinematicMotionState(const btTransform& pose) : pose(pose) {}
    void getWorldTransform(btTransform& out) const override { out = pose; }
    void setWorldTransform(const btTransform&) override {}
    btTransform pose;
};

/// The Rigidbody settings a body was last built or updated from.
struct AppliedBodySettings {
    float mass = 0;
    float drag = 0;
    float angularDrag = 0;
    bool useGravity = true;
    RigidbodyConstraints constraints = RigidbodyConstraints::None;
    bool operator==(const AppliedBodySettings&) const = default;
};

/// One registered collider and the Bullet objects made for it. Owned by the PhysicsWorld.
struct BodyRecord {
    uint64_t serial = 0;  // registration order: sorts query results and events
    PhysicsWorld* world = nullptr;
    Collider* collider = nullptr;
    GameObject* object = nullptr;
    const Transform* transform = nullptr;
    Handle<GameObject> objectHandle;
    // The collider's shape fields, read without virtual calls on the hot path of every query.
    const Vec3* sizeField = nullptr;
    const float* radiusField = nullptr;

    // What the Bullet objects were last built from.
    BodyKind kind = BodyKind::Static;
    Handle<Rigidbody> rigidbody;
    bool isPrimary = false;  // the first collider on the Rigidbody's own object: carries the mass
    uint64_t rigidbodyGeneration = 0;
    ColliderShape shapeKind = ColliderShape::Box;
    Vec3 localCenter{0, 0, 0};
    Vec3 localSize{1, 1, 1};
    float localRadius = 0.5f;
    Vec3 scale{1, 1, 1};
    bool isTrigger = false;
    int layer = 0;
    AppliedBodySettings settings;
    bool built = false;

    // World-space pose of the object and of the shape, for queries and for writing poses back.
    TransformStamp stamp;
    Vec3 objectPosition{0, 0, 0};
    Quat objectRotation{1, 0, 0, 0};
    Vec3 worldCenter{0, 0, 0};
    glm::mat3 worldAxes{1.f};
    Vec3 halfExtents{0.5f, 0.5f, 0.5f};
    float worldRadius = 0.5f;
    // The velocity contacts report: taken before the step for dynamic bodies, of the step for kinematic ones.
    Vec3 contactVelocity{0, 0, 0};

    // Made in this order, freed in reverse.
    std::unique_ptr<btCollisionShape> shape;
    std::unique_ptr<KinematicMotionState> motionState;
    std::unique_ptr<btCollisionObject> body;
    bool inWorld = false;

    uint32_t layerBit() const { return 1u << static_cast<unsigned>(layer); }
};

}  // namespace marbo::physics_detail
