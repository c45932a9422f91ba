/*
 * Gives components static entry points to the physics of the current engine. Each Physics call
 * looks up PhysicsWorld::Current() afresh and forwards to it; without a world, setters do nothing
 * and getters answer with fixed values. The four overlap functions pack their shape into a
 * QueryVolume and share one helper, so the returning and the NonAlloc forms find the same
 * colliders. InstallPhysics has to run first: it creates the world, hooks its step into the engine
 * and takes in colliders that are already enabled.
 */
#include "engine/physics/physics.h"

#include "engine/core/engine.h"
#include "engine/core/registry.h"
#include "engine/physics/overlap_test.h"
#include "engine/physics/physics_world.h"

namespace marbo {

using physics_detail::QueryVolume;

namespace {

// An explicit Ignore or Collide wins over the world's flag, which counts only for UseGlobal.
bool HitTriggers(const PhysicsWorld& w, QueryTriggerInteraction t) {
    return t == QueryTriggerInteraction::UseGlobal ? w.queriesHitTriggers
                                                   : t == QueryTriggerInteraction::Collide;
}

int Query(const QueryVolume& volume, std::vector<Collider*>& out, int layerMask, QueryTriggerInteraction t) {
    PhysicsWorld* w = PhysicsWorld::Current();
    if (!w) {
        // Cleared here too, so a vector reused between calls does not keep pointers from an
        // earlier query when there is no world.
        out.clear();
        return 0;
    }
    w->Overlap(volume, layerMask, HitTriggers(*w, t), out);
    return static_cast<int>(out.size());
}

}  // namespace

Vec3 Physics::gravity() {
    const PhysicsWorld* w = PhysicsWorld::Current();
    return w ? w->gravity() : Vec3(0, -9.81f, 0);
}

void Physics::SetGravity(const Vec3& g) {
    if (PhysicsWorld* w = PhysicsWorld::Current()) w->SetGravity(g);
}

void Physics::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
    if (PhysicsWorld* w = PhysicsWorld::Current()) w->IgnoreLayerCollision(layerA, layerB, ignore);
}

bool Physics::GetIgnoreLayerCollision(int layerA, int layerB) {
    const PhysicsWorld* w = PhysicsWorld::Current();
    return w && w->GetIgnoreLayerCollision(layerA, layerB);
}

std::vector<Collider*> Physics::OverlapSphere(const Vec3& center, float radius, int layerMask,
                                              QueryTriggerInteraction triggers) {
    std::vector<Collider*> out;
    Query(QueryVolume::Sphere(center, radius), out, layerMask, triggers);
    return out;
}

int Physics::OverlapSphereNonAlloc(const Vec3& center, float radius, std::vector<Collider*>& results,
                                   int layerMask, QueryTriggerInteraction triggers) {
    return Query(QueryVolume::Sphere(center, radius), results, layerMask, triggers);
}

std::vector<Collider*> Physics::OverlapBox(const Vec3& center, const Vec3& halfExtents,
                                           const Quat& orientation, int layerMask,
                                           QueryTriggerInteraction triggers) {
    std::vector<Collider*> out;
    Query(QueryVolume::Box(center, halfExtents, orientation), out, layerMask, triggers);
    return out;
}

int Physics::OverlapBoxNonAlloc(const Vec3& center, const Vec3& halfExtents, std::vector<Collider*>& results,
                                const Quat& orientation, int layerMask, QueryTriggerInteraction triggers) {
    return Query(QueryVolume::Box(center, halfExtents, orientation), results, layerMask, triggers);
}

bool Physics::queriesHitTriggers() {
    const PhysicsWorld* w = PhysicsWorld::Current();
    // Without a world this gives true, the value a new PhysicsWorld starts with.
    return !w || w->queriesHitTriggers;
}

void Physics::SetQueriesHitTriggers(bool hit) {
    if (PhysicsWorld* w = PhysicsWorld::Current()) w->queriesHitTriggers = hit;
}

bool Physics::autoSyncTransforms() {
    const PhysicsWorld* w = PhysicsWorld::Current();
    return !w || w->autoSyncTransforms;
}

void Physics::SetAutoSyncTransforms(bool on) {
    if (PhysicsWorld* w = PhysicsWorld::Current()) w->autoSyncTransforms = on;
}

void Physics::SyncTransforms() {
    if (PhysicsWorld* w = PhysicsWorld::Current()) w->SyncTransforms();
}

PhysicsWorld& InstallPhysics(Engine& engine) {
    // Returning early keeps a second call from adding another stage, which would step the same
    // world twice per physics step.
    if (PhysicsWorld* existing = engine.Service<PhysicsWorld>()) return *existing;
    PhysicsWorld& world = engine.AddService(std::make_unique<PhysicsWorld>());
    // The stage holds a plain reference to the service, so the world has to live for as long as
    // the stage can run.
    engine.AddStage(Stage::PhysicsStep, "physics", [&world](float dt) { world.Step(dt); });
    // Colliders enabled before this point had no world to join. Register skips a collider that
    // already has a record, so one that has joined is not added twice.
    engine.world().ForEachObject([&](GameObject& o) {
        for (const auto& c : o.components())
            if (auto* col = dynamic_cast<Collider*>(c.get()); col && col->isActiveAndEnabled())
                world.Register(*col);
    });
    return world;
}

void RegisterPhysicsTypes() {
    TypeRegistry::RegisterComponent<Rigidbody>();
    TypeRegistry::RegisterComponent<BoxCollider>();
    TypeRegistry::RegisterComponent<SphereCollider>();
}

}  // namespace marbo
