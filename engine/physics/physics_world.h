#pragma once
#include <BulletCollision/BroadphaseCollision/btDbvt.h>

#include <memory>
#include <vector>

#include "engine/core/math.h"
#include "engine/physics/collision_filter.h"
#include "engine/physics/contact_tracker.h"
#include "engine/physics/layer_matrix.h"

class btCollisionDispatcher;
class btDbvtBroadphase;
class btDefaultCollisionConfiguration;
class btDiscreteDynamicsWorld;
class btSequentialImpulseConstraintSolver;

namespace marbo {

class Collider;
class Engine;
class GameObject;
namespace physics_detail {
enum class BodyKind;
struct BodyRecord;
struct QueryVolume;
}  // namespace physics_detail

/// The physics of one engine, kept as an engine service: the Bullet world, a body for every enabled
/// collider, the layer collision matrix, overlap queries and contact and trigger events. Owns every
/// Bullet object and frees them in reverse order of creation. Components reach it through `Physics`.
class PhysicsWorld {
  public:
    PhysicsWorld();
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    /// The current engine's physics world, or nullptr when InstallPhysics has not run.
    static PhysicsWorld* Current();

    /// One physics step of `dt` seconds: pending Rigidbody moves and forces, bodies placed from their
    /// transforms, exactly one Bullet step, dynamic poses written to their transforms, then the events.
    void Step(float dt);
    /// Brings every body to its transform now (queries do this first while autoSyncTransforms is on).
    void SyncTransforms();

    Vec3 gravity() const { return m_gravity; }
    void SetGravity(const Vec3& g);
    void IgnoreLayerCollision(int a, int b, bool ignore);
    bool GetIgnoreLayerCollision(int a, int b) const;

    /// Colliders overlapping the volume on the layers of `layerMask`, in registration order, into `out`.
    void Overlap(const physics_detail::QueryVolume& volume, int layerMask, bool hitTriggers,
                 std::vector<Collider*>& out);

    bool autoSyncTransforms = true;
    bool queriesHitTriggers = true;
    /// Manifold points deeper than this (metres; 0 is touching) make a touch; a millimetre of slack keeps
    /// resting bodies from flickering between touching and not.
    static constexpr float kTouchTolerance = 0.001f;

    size_t bodyCount() const { return m_records.size(); }
    size_t touchingPairCount() const { return m_contacts.touchingCount(); }
    btDiscreteDynamicsWorld& bulletWorld() { return *m_world; }

    /// Component hooks: a collider joins when enabled and leaves when disabled (`deliverExits` false only
    /// when it is being freed without its disable step).
    void Register(Collider& collider);
    void Unregister(Collider& collider, bool deliverExits = true);
    /// A Rigidbody was enabled, disabled or destroyed: colliders look again for the body they move with.
    void OnRigidbodiesChanged() { ++m_rigidbodyGeneration; }

  private:
    bool Unchanged(const physics_detail::BodyRecord& r) const;
    static physics_detail::BodyKind BodyKindFor(const physics_detail::BodyRecord& r);
    void SyncRecord(physics_detail::BodyRecord& r);
    void ResolveRigidbody(physics_detail::BodyRecord& r);
    void ReadPose(physics_detail::BodyRecord& r);
    void Rebuild(physics_detail::BodyRecord& r);
    void MoveBody(physics_detail::BodyRecord& r);
    void ApplySettings(physics_detail::BodyRecord& r);
    void AddToWorld(physics_detail::BodyRecord& r);
    void FreeBody(physics_detail::BodyRecord& r);
    void ApplyRigidbodyInput();
    void WriteBack();
    void CollectContacts();

    // Declared in creation order: members are destroyed in reverse.
    physics_detail::CollisionFilter m_filter;
    std::unique_ptr<btDefaultCollisionConfiguration> m_config;
    std::unique_ptr<btCollisionDispatcher> m_dispatcher;
    std::unique_ptr<btDbvtBroadphase> m_broadphase;
    std::unique_ptr<btSequentialImpulseConstraintSolver> m_solver;
    std::unique_ptr<btDiscreteDynamicsWorld> m_world;

    std::vector<std::unique_ptr<physics_detail::BodyRecord>> m_records;  // registration order
    physics_detail::ContactTracker m_contacts;
    physics_detail::LayerMatrix m_layers;
    Vec3 m_gravity{0, -9.81f, 0};
    uint64_t m_nextSerial = 1;
    uint64_t m_rigidbodyGeneration = 1;
    btNodeStack m_queryStack;
    std::vector<physics_detail::BodyRecord*> m_queryHits;
};

}  // namespace marbo
