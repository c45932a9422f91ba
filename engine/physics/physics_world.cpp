/*
 * Keeps one Bullet body per registered collider in line with the scene and turns Bullet's results
 * back into transforms, velocities and contact events. A collider gets a BodyRecord on
 * registration; syncing compares that record with the live fields and leaves the body alone, moves
 * it or rebuilds it. A step syncs first, feeds Rigidbody input in, runs Bullet, writes poses back,
 * then collects contacts and delivers them, and each stage relies on the one before. Records stay
 * sorted by serial number, which lookup and pair ordering depend on, and a shared generation
 * counter tells records when to search for their Rigidbody again.
 */
#include "engine/physics/physics_world.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/physics/body_record.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/bullet_convert.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"

namespace marbo {

using namespace physics_detail;

namespace {

// The engine pointer is the key: the cached world is used only while the same engine is current.
struct CurrentWorld {
    const Engine* engine = nullptr;
    PhysicsWorld* world = nullptr;
};

// Queries run often: remember the last engine's world instead of searching its services each time.
CurrentWorld& Cached() {
    static CurrentWorld cached;
    return cached;
}

// With several enabled Rigidbodies on one object, the first in component order is taken.
Rigidbody* EnabledRigidbodyOn(const GameObject& o) {
    for (const auto& c : o.components())
        if (auto* rb = dynamic_cast<Rigidbody*>(c.get()); rb && rb->isActiveAndEnabled()) return rb;
    return nullptr;
}

}  // namespace

PhysicsWorld::PhysicsWorld() {
    // Dropping the cached pair makes the next Current() search the engine's services again instead
    // of returning a world found earlier.
    Cached() = {};
    m_config = std::make_unique<btDefaultCollisionConfiguration>();
    m_dispatcher = std::make_unique<btCollisionDispatcher>(m_config.get());
    m_broadphase = std::make_unique<btDbvtBroadphase>();
    // The pair cache keeps a raw pointer to m_filter, which is why the filter is declared before
    // the broadphase and outlives it.
    m_broadphase->getOverlappingPairCache()->setOverlapFilterCallback(&m_filter);
    m_solver = std::make_unique<btSequentialImpulseConstraintSolver>();
    m_world = std::make_unique<btDiscreteDynamicsWorld>(m_dispatcher.get(), m_broadphase.get(),
                                                        m_solver.get(), m_config.get());
    m_world->setGravity(ToBt(m_gravity));
}

PhysicsWorld::~PhysicsWorld() {
    if (Cached().world == this) Cached() = {};
    m_contacts.Clear();
    // Bodies must leave while m_world still exists, because FreeBody calls into it. Clearing
    // m_record makes a later Unregister of a surviving collider return at once.
    while (!m_records.empty()) {
        BodyRecord& r = *m_records.back();
        FreeBody(r);
        if (r.collider) r.collider->m_record = nullptr;
        m_records.pop_back();
    }
}

PhysicsWorld* PhysicsWorld::Current() {
    if (!Engine::HasCurrent()) return nullptr;
    const Engine& engine = Engine::Current();
    CurrentWorld& c = Cached();
    // A null world is looked up again on the next call, so a world installed later on the same
    // engine is still found.
    if (c.engine != &engine || !c.world) c = {&engine, engine.Service<PhysicsWorld>()};
    return c.world;
}

// Makes only the record; the Bullet body is built when SyncRecord first reaches it. Serials only
// grow and records are appended, so m_records stays sorted by serial. A collider that already has
// a record is left as it is.
void PhysicsWorld::Register(Collider& collider) {
    if (collider.m_record) return;
    auto r = std::make_unique<BodyRecord>();
    r->serial = m_nextSerial++;
    r->world = this;
    r->collider = &collider;
    r->shapeKind = collider.shapeKind();
    r->object = &collider.gameObject();
    r->transform = &r->object->transform();
    r->objectHandle = Handle<GameObject>(r->object);
    // These point at the collider's live fields, so a changed size or radius is noticed at the
    // next sync without a setter. The record must therefore go before the collider is freed.
    if (collider.shapeKind() == ColliderShape::Box)
        r->sizeField = &static_cast<BoxCollider&>(collider).size;
    else
        r->radiusField = &static_cast<SphereCollider&>(collider).radius;
    collider.m_record = r.get();
    m_records.push_back(std::move(r));
    // Which collider of an object carries a Rigidbody's mass depends on the colliders present.
    ++m_rigidbodyGeneration;
}

void PhysicsWorld::Unregister(Collider& collider, bool deliverExits) {
    BodyRecord* r = collider.m_record;
    if (!r || r->world != this) return;
    collider.m_record = nullptr;
    // Binary search works because the records are in serial order. With serials 1, 4 and 7,
    // looking for 4 stops at the second record, and erasing it leaves 1 and 7 still sorted.
    auto it = std::lower_bound(m_records.begin(), m_records.end(), r->serial,
                               [](const auto& rec, uint64_t serial) { return rec->serial < serial; });
    // Copied out because the erase below frees the record, while the contact pairs are still found
    // by this number.
    const uint64_t serial = r->serial;
    FreeBody(*r);
    m_records.erase(it);
    ++m_rigidbodyGeneration;
    // The record is gone before any handler runs, so a handler that queries or steps sees the world without
    // it.
    m_contacts.EndPairsOf(serial, deliverExits);
}

void PhysicsWorld::SetGravity(const Vec3& g) {
    m_gravity = g;
    m_world->setGravity(ToBt(g));
}

void PhysicsWorld::IgnoreLayerCollision(int a, int b, bool ignore) {
    if (!LayerMatrix::Valid(a) || !LayerMatrix::Valid(b)) {
        Log::Error("IgnoreLayerCollision: layers must be between 0 and 31, got " + std::to_string(a) +
                   " and " + std::to_string(b));
        return;
    }
    if (m_layers.Ignored(a, b) == ignore) return;
    m_layers.SetIgnored(a, b, ignore);
    // Bullet keeps pairs it has already found: adding the bodies again applies the new masks to them.
    for (auto& r : m_records) {
        // Only bodies on one of the two layers have a changed mask row; the others keep their
        // pairs and stay in the world.
        if (!r->inWorld || (r->layer != a && r->layer != b)) continue;
        if (auto* rigid = btRigidBody::upcast(r->body.get()))
            m_world->removeRigidBody(rigid);
        else
            m_world->removeCollisionObject(r->body.get());
        r->inWorld = false;
        AddToWorld(*r);
    }
}

bool PhysicsWorld::GetIgnoreLayerCollision(int a, int b) const {
    return LayerMatrix::Valid(a) && LayerMatrix::Valid(b) && m_layers.Ignored(a, b);
}

void PhysicsWorld::SyncTransforms() {
    for (size_t i = 0; i < m_records.size(); ++i) SyncRecord(*m_records[i]);
}

// Walks from the collider's object up through its parents, and the nearest enabled Rigidbody wins.
// Only one collider can be primary: the first registered one on the Rigidbody's own object. For
// example, a non-kinematic Rigidbody with two colliders on its object and one on a child gives one
// Dynamic body, which carries the mass, and two Kinematic bodies that follow their transforms.
void PhysicsWorld::ResolveRigidbody(BodyRecord& r) {
    Rigidbody* rb = nullptr;
    for (const Transform* t = &r.object->transform(); t && !rb; t = t->parent())
        rb = EnabledRigidbodyOn(t->gameObject());
    r.rigidbody = rb;
    r.isPrimary = false;
    if (rb && &rb->gameObject() == r.object) {
        for (const auto& c : r.object->components()) {
            auto* col = dynamic_cast<Collider*>(c.get());
            // Colliders without a record are not in the world, so they must not take the primary
            // place from one that is.
            if (col && col->m_record) {
                r.isPrimary = col == r.collider;
                break;
            }
        }
    }
    r.rigidbodyGeneration = m_rigidbodyGeneration;
}

// The cheap test that lets most syncs stop early. Kind is compared for non-static bodies because
// isKinematic can be flipped without raising the generation; a static record gains a Rigidbody
// only through a new resolve.
bool PhysicsWorld::Unchanged(const BodyRecord& r) const {
    const Collider& c = *r.collider;
    return r.built && r.rigidbodyGeneration == m_rigidbodyGeneration && r.stamp.Matches(*r.transform) &&
           c.isTrigger == r.isTrigger && c.center == r.localCenter && r.object->layer == r.layer &&
           (r.sizeField ? *r.sizeField == r.localSize : *r.radiusField == r.localRadius) &&
           (r.kind == BodyKind::Static || r.kind == BodyKindFor(r));
}

BodyKind PhysicsWorld::BodyKindFor(const BodyRecord& r) {
    const Rigidbody* rb = r.rigidbody.Get();
    if (!rb) return BodyKind::Static;
    return r.isPrimary && !rb->isKinematic ? BodyKind::Dynamic : BodyKind::Kinematic;
}

void PhysicsWorld::SyncRecord(BodyRecord& r) {
    if (Unchanged(r)) {
        // Mass, drag, gravity use and constraints are not part of Unchanged, so they are compared
        // here even for a body that stayed put.
        if (r.kind == BodyKind::Dynamic) ApplySettings(r);
        return;
    }
    const Transform& t = *r.transform;
    const bool moved = !r.built || !r.stamp.Matches(t);
    // Has to come before BodyKindFor, which reads the rigidbody and isPrimary set here.
    if (moved || r.rigidbodyGeneration != m_rigidbodyGeneration) ResolveRigidbody(r);
    const BodyKind kind = BodyKindFor(r);
    const Collider& c = *r.collider;
    const Vec3 size = r.sizeField ? *r.sizeField : r.localSize;
    const float radius = r.radiusField ? *r.radiusField : r.localRadius;
    const Vec3 scale = moved ? t.lossyScale() : r.scale;
    // The layer becomes a bit and a matrix row, so it is held to 0..31: a layer of 40 is treated
    // as 31.
    const int layer = std::clamp(r.object->layer, 0, LayerMatrix::kLayers - 1);

    const bool rebuild = !r.built || kind != r.kind || c.isTrigger != r.isTrigger || layer != r.layer ||
                         c.center != r.localCenter || size != r.localSize || radius != r.localRadius ||
                         scale != r.scale;
    // The record takes the new values before Rebuild, because Rebuild and the functions it calls
    // read the record and not the collider. A plain move skips this and keeps the existing body
    // with its velocity.
    if (rebuild) {
        r.kind = kind;
        r.isTrigger = c.isTrigger;
        r.layer = layer;
        r.localCenter = c.center;
        r.localSize = size;
        r.localRadius = radius;
        r.scale = scale;
        Rebuild(r);
    } else if (moved) {
        MoveBody(r);
    }
    if (r.kind == BodyKind::Dynamic) ApplySettings(r);
}

void PhysicsWorld::Step(float dt) {
    // The loop below relies on isPrimary and rigidbody, which this sync brings up to date.
    SyncTransforms();
    // MovePosition / MoveRotation place the transform; the sync after them moves the bodies.
    bool placed = false;
    for (auto& rec : m_records) {
        // Going through the primary record handles each Rigidbody once, however many colliders
        // move with it.
        Rigidbody* rb = rec->isPrimary ? rec->rigidbody.Get() : nullptr;
        if (!rb) continue;
        if (rb->m_movePosition) {
            rb->transform().SetPosition(*rb->m_movePosition);
            placed = true;
        }
        if (rb->m_moveRotation) {
            rb->transform().SetRotation(*rb->m_moveRotation);
            placed = true;
        }
        rb->m_movePosition.reset();
        rb->m_moveRotation.reset();
    }
    if (placed) SyncTransforms();
    ApplyRigidbodyInput();
    // With zero substeps Bullet advances by dt itself in a single step, with no leftover time
    // carried over and no interpolated poses.
    m_world->stepSimulation(dt, 0);
    WriteBack();
    CollectContacts();
    // Handlers run last, when the loops over m_records are finished, so one that disables a
    // collider cannot upset them. They also see the transforms and velocities after the step.
    m_contacts.Deliver();
}

void PhysicsWorld::ApplyRigidbodyInput() {
    for (auto& rec : m_records) {
        BodyRecord& r = *rec;
        Rigidbody* rb = r.isPrimary ? r.rigidbody.Get() : nullptr;
        if (!rb) continue;
        if (r.kind == BodyKind::Dynamic) {
            auto* body = btRigidBody::upcast(r.body.get());
            const btVector3 linear = FreeAxes(rb->constraints, false);
            // A set velocity replaces the old one before the change is added: on a free axis,
            // setting 5 and adding 2 gives 7.
            if (rb->m_velocityChanged) body->setLinearVelocity(ToBt(rb->m_velocity) * linear);
            if (rb->m_angularVelocityChanged)
                body->setAngularVelocity(ToBt(rb->m_angularVelocity) * FreeAxes(rb->constraints, true));
            body->setLinearVelocity(body->getLinearVelocity() + ToBt(rb->m_velocityChange) * linear);
            body->applyCentralForce(ToBt(rb->m_force));
            // Taken before the solver runs, so contacts report the speed of approach. A ball
            // arriving at 6 m/s may be at rest after the step, yet its contact still carries the
            // 6.
            r.contactVelocity = ToVec3(body->getLinearVelocity());
        }
        // Kinematic bodies follow their transforms: forces and velocities set on them have no effect.
        rb->m_velocityChanged = rb->m_angularVelocityChanged = false;
        // Forces and velocity changes last for one step; left in place they would be applied again
        // at the next.
        rb->m_force = rb->m_velocityChange = Vec3(0);
    }
}

void PhysicsWorld::WriteBack() {
    for (auto& rec : m_records) {
        BodyRecord& r = *rec;
        if (r.kind == BodyKind::Static || !r.body) continue;
        auto* body = btRigidBody::upcast(r.body.get());
        Rigidbody* rb = r.isPrimary ? r.rigidbody.Get() : nullptr;
        if (r.kind == BodyKind::Kinematic) {
            // Bullet works this velocity out during the step from the distance the body was moved,
            // so it can only be read afterwards.
            r.contactVelocity = ToVec3(body->getLinearVelocity());
            if (rb) {
                rb->m_velocity = r.contactVelocity;
                rb->m_angularVelocity = ToVec3(body->getAngularVelocity());
            }
            continue;
        }
        const btTransform& pose = body->getWorldTransform();
        const Quat rotation = glm::normalize(ToQuat(pose.getRotation()));
        const Vec3 center = ToVec3(pose.getOrigin());
        // The body's origin is the collider's center, so the offset added in ReadPose is taken off
        // again. With center (0, 1, 0), scale 2, no rotation and the body at height 5, the object
        // goes to height 3.
        const Vec3 position = center - rotation * (r.localCenter * r.scale);
        Transform& t = r.object->transform();
        t.SetPosition(position);
        t.SetRotation(rotation);
        r.objectPosition = position;
        r.objectRotation = rotation;
        r.worldCenter = center;
        r.worldAxes = glm::mat3_cast(rotation);
        // Taken after both setters, so the next sync does not mistake the simulation's own write
        // for a move by the game and place the body again.
        r.stamp.Take(t);
        if (rb) {
            rb->m_velocity = ToVec3(body->getLinearVelocity());
            rb->m_angularVelocity = ToVec3(body->getAngularVelocity());
        }
    }
}

void PhysicsWorld::CollectContacts() {
    m_contacts.BeginStep();
    const int count = m_dispatcher->getNumManifolds();
    for (int i = 0; i < count; ++i) {
        const btPersistentManifold* m = m_dispatcher->getManifoldByIndexInternal(i);
        // A manifold stays while the bodies' bounds overlap, with no points or with points still apart.
        int deepest = -1;
        // Distance is negative when shapes penetrate. Of the distances 0.0005, -0.002 and 0.01,
        // the last is beyond the tolerance and -0.002 is chosen.
        for (int p = 0; p < m->getNumContacts(); ++p)
            if (m->getContactPoint(p).getDistance() <= kTouchTolerance &&
                (deepest < 0 ||
                 m->getContactPoint(p).getDistance() < m->getContactPoint(deepest).getDistance()))
                deepest = p;
        if (deepest < 0) continue;
        const auto* r0 = static_cast<const BodyRecord*>(m->getBody0()->getUserPointer());
        const auto* r1 = static_cast<const BodyRecord*>(m->getBody1()->getUserPointer());
        if (!r0 || !r1) continue;
        const btManifoldPoint& cp = m->getContactPoint(deepest);
        // Bullet's normal lies on body 1 and points toward body 0.
        const bool zeroFirst = r0->serial < r1->serial;
        // The lower serial is always a, so a pair looks the same from step to step whichever body
        // Bullet lists first.
        const BodyRecord& a = zeroFirst ? *r0 : *r1;
        const BodyRecord& b = zeroFirst ? *r1 : *r0;
        TouchingPair pair;
        pair.a = a.serial;
        pair.b = b.serial;
        pair.trigger = a.isTrigger || b.isTrigger;
        pair.objectA = a.objectHandle;
        pair.objectB = b.objectHandle;
        pair.point = ToVec3((cp.getPositionWorldOnA() + cp.getPositionWorldOnB()) * 0.5f);
        // Flipped when a is body 1, so the normal points toward a in both cases.
        pair.normal = ToVec3(zeroFirst ? cp.m_normalWorldOnB : -cp.m_normalWorldOnB);
        pair.relativeVelocity = a.contactVelocity - b.contactVelocity;
        m_contacts.AddTouching(pair);
    }
}

}  // namespace marbo
