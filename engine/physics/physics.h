#pragma once
#include <vector>

#include "engine/core/math.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"

namespace marbo {

class Engine;
class PhysicsWorld;

/// Whether an overlap query reports trigger colliders.
enum class QueryTriggerInteraction {
    UseGlobal,  ///< as Physics::queriesHitTriggers says (true unless changed)
    Ignore,
    Collide,
};

/// The current engine's physics, as components use it. Every call needs InstallPhysics to have run on the
/// current engine; without it queries find nothing and settings are dropped.
///
/// Queries return the colliders in the order they joined the world (stable from run to run). The
/// pointers are valid until the end of the frame; hold Handles beyond that. Bodies moved this frame
/// (through transforms or tweens) are where their transforms say.
class Physics {
  public:
    static constexpr int kAllLayers = -1;

    /// World gravity in metres per second²; (0, -9.81, 0) at first.
    static Vec3 gravity();
    static void SetGravity(const Vec3& g);

    /// Stops (or restarts) contacts and trigger events between two layers (0..31), both ways.
    static void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
    static bool GetIgnoreLayerCollision(int layerA, int layerB);

    /// Colliders on the layers of `layerMask` (bit n = layer n) that share a point with the sphere.
    static std::vector<Collider*> OverlapSphere(
        const Vec3& center, float radius, int layerMask = kAllLayers,
        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    /// The same into `results` (cleared first), without allocating once it has grown; returns the count.
    static int OverlapSphereNonAlloc(const Vec3& center, float radius, std::vector<Collider*>& results,
                                     int layerMask = kAllLayers,
                                     QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    /// Colliders that share a point with the box of `halfExtents` turned by `orientation`.
    static std::vector<Collider*> OverlapBox(
        const Vec3& center, const Vec3& halfExtents, const Quat& orientation = Quat(1, 0, 0, 0),
        int layerMask = kAllLayers, QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static int OverlapBoxNonAlloc(const Vec3& center, const Vec3& halfExtents,
                                  std::vector<Collider*>& results, const Quat& orientation = Quat(1, 0, 0, 0),
                                  int layerMask = kAllLayers,
                                  QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

    /// Whether queries report triggers when asked with UseGlobal.
    static bool queriesHitTriggers();
    static void SetQueriesHitTriggers(bool hit);
    /// With auto sync on (the default) every query first brings bodies to their transforms; with it off,
    /// queries see the bodies as the last physics step or SyncTransforms left them.
    static bool autoSyncTransforms();
    static void SetAutoSyncTransforms(bool on);
    static void SyncTransforms();
};

/// Adds the physics world to the engine as a service and runs its step at every physics step, after
/// FixedUpdate. Colliders already enabled join it. Calling it again returns the same world.
PhysicsWorld& InstallPhysics(Engine& engine);

/// Makes Rigidbody, BoxCollider and SphereCollider known to scene files.
void RegisterPhysicsTypes();

}  // namespace marbo
