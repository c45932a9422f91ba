/*
 * Builds, places, tunes and frees the Bullet object behind each BodyRecord. Rebuild discards the
 * old object, reads the pose, makes a shape and a static, kinematic or dynamic body, then adds it
 * to the world; MoveBody only places an existing one. Both read size, center, scale and kind from
 * the record, so the caller must fill those in first. ApplySettings then carries Rigidbody values
 * over to dynamic bodies, touching Bullet only when something differs from what was last applied.
 */
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/physics/body_record.h"
#include "engine/physics/bullet_convert.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"

namespace marbo {

using namespace physics_detail;

namespace {

// Keeps shapes from collapsing: a box side of size 0 still gets a half extent of 0.0001.
constexpr float kMinExtent = 1e-4f;
constexpr float kBoxMargin = 0.04f;
constexpr float kMinMass = 1e-4f;

// Bullet multiplies velocity by (1 - damping) to the power of dt, so this form gives a decay of
// exp(-drag * dt) whatever the step length. A drag of 2 becomes about 0.865, leaving about 13.5%
// of the speed after one second. Negative drag counts as 0.
float DampingPerStepFactor(float perSecond) {
    return 1.f - std::exp(-std::max(0.f, perSecond));
}

}  // namespace

void PhysicsWorld::ReadPose(BodyRecord& r) {
    const Transform& t = r.object->transform();
    r.objectPosition = t.position();
    r.objectRotation = glm::normalize(t.rotation());
    r.worldAxes = glm::mat3_cast(r.objectRotation);
    r.worldCenter = r.objectPosition + r.objectRotation * (r.localCenter * r.scale);
    // A mirrored object has negative scale but needs positive extents: size 1 at scale -2 gives a
    // half extent of 1.
    r.halfExtents = glm::max(glm::abs(r.localSize * r.scale) * 0.5f, Vec3(kMinExtent));
    const Vec3 s = glm::abs(r.scale);
    // A sphere stays round under uneven scale by taking the largest axis: radius 0.5 at scale (1,
    // 3, 2) becomes 1.5.
    r.worldRadius = std::max(std::fabs(r.localRadius) * std::max({s.x, s.y, s.z}), kMinExtent);
    r.stamp.Take(t);
}

void PhysicsWorld::Rebuild(BodyRecord& r) {
    FreeBody(r);
    ReadPose(r);
    if (r.shapeKind == ColliderShape::Box) {
        auto box = std::make_unique<btBoxShape>(ToBt(r.halfExtents));
        // Box margins lie inside the box; a thin box needs a thinner margin to keep its size.
        const float thinnest = std::min({r.halfExtents.x, r.halfExtents.y, r.halfExtents.z});
        // A half extent of 0.02, for example, gets a margin of 0.01 instead of 0.04.
        box->setMargin(std::min(kBoxMargin, thinnest * 0.5f));
        r.shape = std::move(box);
    } else {
        r.shape = std::make_unique<btSphereShape>(r.worldRadius);
    }

    const btTransform pose = ToBt(r.worldCenter, r.objectRotation);
    const int triggerFlag = r.isTrigger ? btCollisionObject::CF_NO_CONTACT_RESPONSE : 0;
    if (r.kind == BodyKind::Static) {
        auto obj = std::make_unique<btCollisionObject>();
        obj->setCollisionShape(r.shape.get());
        obj->setWorldTransform(pose);
        obj->setInterpolationWorldTransform(pose);
        obj->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT | triggerFlag);
        r.body = std::move(obj);
    } else if (r.kind == BodyKind::Kinematic) {
        r.motionState = std::make_unique<KinematicMotionState>(pose);
        btRigidBody::btRigidBodyConstructionInfo info(0, r.motionState.get(), r.shape.get(),
                                                      btVector3(0, 0, 0));
        auto body = std::make_unique<btRigidBody>(info);
        // Bullet marks a body of mass 0 as static, so that flag is cleared before the kinematic
        // one is set.
        body->setCollisionFlags((body->getCollisionFlags() & ~btCollisionObject::CF_STATIC_OBJECT) |
                                btCollisionObject::CF_KINEMATIC_OBJECT | triggerFlag);
        // Bullet stops reading the motion state of a sleeping kinematic body, so this one is kept
        // awake.
        body->setActivationState(DISABLE_DEACTIVATION);
        r.body = std::move(body);
    } else {
        const Rigidbody& rb = *r.rigidbody.Get();
        const float mass = std::max(rb.mass, kMinMass);
        btVector3 inertia(0, 0, 0);
        r.shape->calculateLocalInertia(mass, inertia);
        btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, r.shape.get(), inertia);
        info.m_startWorldTransform = pose;
        auto body = std::make_unique<btRigidBody>(info);
        body->setCollisionFlags(body->getCollisionFlags() | triggerFlag);
        // Bodies never sleep: a sleeping body would miss a tile vanishing under it or a tween placing it.
        body->setActivationState(DISABLE_DEACTIVATION);
        // Starting from the Rigidbody's stored velocities lets a body keep moving when a change of
        // size or layer rebuilds it.
        body->setLinearVelocity(ToBt(rb.m_velocity) * FreeAxes(rb.constraints, false));
        body->setAngularVelocity(ToBt(rb.m_angularVelocity) * FreeAxes(rb.constraints, true));
        r.body = std::move(body);
        // Applied masses are at least kMinMass, so -1 cannot match and the comparison in
        // ApplySettings is sure to fail.
        r.settings.mass = -1;  // apply every setting below
    }
    // Contacts and queries get from a Bullet object back to its record through this pointer. It
    // stays good when m_records grows, since the vector holds pointers to the records.
    r.body->setUserPointer(&r);
    AddToWorld(r);
    r.built = true;
    // Comes after AddToWorld, because adding a rigid body gives it the world's gravity and would
    // undo useGravity being off.
    if (r.kind == BodyKind::Dynamic) ApplySettings(r);
}

void PhysicsWorld::AddToWorld(BodyRecord& r) {
    const int group = static_cast<int>(r.layerBit());
    const int mask = static_cast<int>(m_layers.Row(r.layer));
    if (auto* rigid = btRigidBody::upcast(r.body.get()))
        m_world->addRigidBody(rigid, group, mask);
    else
        m_world->addCollisionObject(r.body.get(), group, mask);
    r.inWorld = true;
}

// The world lets go of the body first, and the body goes before the motion state and shape it
// points to.
void PhysicsWorld::FreeBody(BodyRecord& r) {
    if (r.inWorld) {
        if (auto* rigid = btRigidBody::upcast(r.body.get()))
            m_world->removeRigidBody(rigid);
        else
            m_world->removeCollisionObject(r.body.get());
        r.inWorld = false;
    }
    r.body.reset();
    r.motionState.reset();
    r.shape.reset();
    r.built = false;
}

void PhysicsWorld::MoveBody(BodyRecord& r) {
    ReadPose(r);
    const btTransform pose = ToBt(r.worldCenter, r.objectRotation);
    btCollisionObject& body = *r.body;
    if (r.kind == BodyKind::Kinematic) {
        // The step takes the pose from the motion state and makes the body's velocity from the move, so
        // the interpolation pose (the start of the move) stays; the world pose is set for queries before it.
        r.motionState->pose = pose;
        body.setWorldTransform(pose);
    } else {
        body.setWorldTransform(pose);
        body.setInterpolationWorldTransform(pose);
        if (r.kind == BodyKind::Dynamic) body.activate(true);
    }
    // Queries search by broadphase bounds, so without this a moved body would be looked for at its
    // old place until the next step.
    m_world->updateSingleAabb(&body);
}

void PhysicsWorld::ApplySettings(BodyRecord& r) {
    const Rigidbody& rb = *r.rigidbody.Get();
    const AppliedBodySettings s{std::max(rb.mass, kMinMass), rb.drag, rb.angularDrag, rb.useGravity,
                                rb.constraints};
    if (s == r.settings) return;
    auto* body = btRigidBody::upcast(r.body.get());
    if (s.mass != r.settings.mass) {
        btVector3 inertia(0, 0, 0);
        r.shape->calculateLocalInertia(s.mass, inertia);
        body->setMassProps(s.mass, inertia);
        // setMassProps changes only the local inertia; this brings the world-space tensor into
        // line with it.
        body->updateInertiaTensor();
    }
    body->setDamping(DampingPerStepFactor(s.drag), DampingPerStepFactor(s.angularDrag));
    if (s.useGravity) {
        body->setFlags(body->getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
        // Set explicitly because a body that had gravity off was left with zero, and clearing the
        // flag alone does not bring it back.
        body->setGravity(ToBt(m_gravity));
    } else {
        // The flag keeps gravity off when the world's gravity changes or IgnoreLayerCollision adds
        // the body again.
        body->setFlags(body->getFlags() | BT_DISABLE_WORLD_GRAVITY);
        body->setGravity(btVector3(0, 0, 0));
    }
    body->setLinearFactor(FreeAxes(s.constraints, false));
    body->setAngularFactor(FreeAxes(s.constraints, true));
    r.settings = s;
}

}  // namespace marbo
