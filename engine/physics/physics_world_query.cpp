#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>
#include <BulletCollision/CollisionDispatch/btCollisionObject.h>

#include "engine/physics/body_record.h"
#include "engine/physics/bullet_convert.h"
#include "engine/physics/overlap_test.h"
#include "engine/physics/physics_world.h"

namespace marbo {

using namespace physics_detail;

namespace {

// Collects the records whose broadphase bounds meet the query's bounds, on the asked layers.
struct CandidateCollector : btDbvt::ICollide {
    uint32_t layerMask;
    bool hitTriggers;
    const QueryVolume* volume;
    std::vector<BodyRecord*>* hits;

    void Process(const btDbvtNode* leaf) override {
        const auto* proxy = static_cast<const btBroadphaseProxy*>(leaf->data);
        if ((static_cast<uint32_t>(proxy->m_collisionFilterGroup) & layerMask) == 0) return;
        auto* r = static_cast<BodyRecord*>(
            static_cast<btCollisionObject*>(proxy->m_clientObject)->getUserPointer());
        if (!r || (r->isTrigger && !hitTriggers) || !Overlaps(*volume, *r)) return;
        hits->push_back(r);
    }
};

}  // namespace

void PhysicsWorld::Overlap(const QueryVolume& volume, int layerMask, bool hitTriggers,
                           std::vector<Collider*>& out) {
    out.clear();
    if (autoSyncTransforms) SyncTransforms();
    Vec3 min, max;
    volume.Bounds(min, max);
    const btDbvtVolume bounds = btDbvtVolume::FromMM(ToBt(min), ToBt(max));
    m_queryHits.clear();
    CandidateCollector collect;
    collect.layerMask = static_cast<uint32_t>(layerMask);
    collect.hitTriggers = hitTriggers;
    collect.volume = &volume;
    collect.hits = &m_queryHits;
    // Both trees of the broadphase: bodies that moved lately and bodies at rest.
    for (const btDbvt& tree : m_broadphase->m_sets)
        tree.collideTVNoStackAlloc(tree.m_root, bounds, m_queryStack, collect);
    // Few hits: an insertion sort by registration order beats a general sort here.
    for (size_t i = 1; i < m_queryHits.size(); ++i)
        for (size_t j = i; j > 0 && m_queryHits[j]->serial < m_queryHits[j - 1]->serial; --j)
            std::swap(m_queryHits[j], m_queryHits[j - 1]);
    for (BodyRecord* r : m_queryHits) out.push_back(r->collider);
}

}  // namespace marbo
