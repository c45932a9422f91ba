/*
 * Runs the component lifecycle for the objects of two scenes: first steps on activation, per-frame
 * passes and destruction. Flags on each component record which steps it has had, so repeated
 * activation or enabling does not deliver a step twice. Changes to objects or components set
 * m_dirty, and the next pass rebuilds the sorted lists. RunPendingStarts has to come before the
 * passes, because RunStep passes over components that have not started. Destroy only queues;
 * FlushDestroys does the freeing and must be called outside a pass, since the lists hold raw
 * pointers.
 */
#include "engine/core/world.h"

#include <algorithm>
#include <unordered_map>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/time/scheduler.h"

namespace marbo {

// Returns a reference to the pointer, so callers can assign the current world as well as read it.
// It is null until someone does.
World*& World::Current() {
    static World* current = nullptr;
    return current;
}

World::World()
    : m_active(std::make_unique<Scene>("", -1)),
      m_persistent(std::make_unique<Scene>("DontDestroyOnLoad", -1)) {
    m_active->m_loaded = true;
    m_persistent->m_loaded = true;
}

World::~World() {
    // The active scene goes first, so its OnDestroy steps still find the persistent objects in
    // place.
    TearDown(*m_active);
    TearDown(*m_persistent);
}

void World::Register(std::unique_ptr<GameObject> object, Scene& scene) {
    scene.m_objects.push_back(std::move(object));
    m_dirty = true;
}

void World::Activate(GameObject& object) {
    if (!object.m_scene || object.m_scene->m_building || !object.activeInHierarchy()) return;
    m_dirty = true;
    // Index loops: a step may add components or children. A step that deactivates the object leaves
    // the remaining components' first steps for its next activation.
    for (size_t i = 0; i < object.m_components.size() && object.activeInHierarchy(); ++i) {
        Component* c = object.m_components[i].get();
        // Each flag is set before its step is called, so a step that leads back here does not get
        // itself called again. m_awoken is not cleared on deactivation: a second activation brings
        // OnEnable but no second Awake.
        if (!c->m_awoken) {
            c->m_awoken = true;
            c->Awake();
        }
        if (c->m_enabled && !c->m_enableDelivered && object.activeInHierarchy() && !c->m_destroyPending) {
            c->m_enableDelivered = true;
            m_startsPending = true;
            c->OnEnable();
        }
    }
    // Copied because the steps of a child may re-parent it or its siblings while the loop runs.
    const std::vector<Transform*> children = object.transform().children();
    for (Transform* child : children)
        if (child->gameObject().m_activeSelf) Activate(child->gameObject());
}

void World::Deactivate(GameObject& object) {
    m_dirty = true;
    for (size_t i = 0; i < object.m_components.size(); ++i) {
        Component* c = object.m_components[i].get();
        // OnDisable goes only to components that had OnEnable, which keeps the two paired.
        // Scheduled work is stopped for the others too, as a disabled component may still own
        // some.
        if (c->m_enableDelivered) {
            c->m_enableDelivered = false;
            c->OnDisable();
        }
        if (m_scheduler) m_scheduler->StopOwnedBy(*c);
    }
    const std::vector<Transform*> children = object.transform().children();
    for (Transform* child : children) Deactivate(child->gameObject());
}

void World::OnComponentAttached(Component& c) {
    m_dirty = true;
    GameObject& o = c.gameObject();
    if (o.m_scene->m_building || !o.activeInHierarchy()) return;
    c.m_awoken = true;
    c.Awake();
    // The active state is asked again because Awake may have switched the object off; OnEnable
    // then waits for the next Activate.
    if (c.m_enabled && !c.m_enableDelivered && o.activeInHierarchy()) {
        c.m_enableDelivered = true;
        m_startsPending = true;
        c.OnEnable();
    }
}

void World::OnEnabledChanged(Component& c) {
    m_dirty = true;
    GameObject& o = c.gameObject();
    // A component that has not had Awake is left to Activate, which delivers Awake before
    // OnEnable. Handling it here would turn that order round.
    if (o.m_scene->m_building || !o.activeInHierarchy() || !c.m_awoken) return;
    if (c.m_enabled && !c.m_enableDelivered) {
        c.m_enableDelivered = true;
        m_startsPending = true;
        c.OnEnable();
    } else if (!c.m_enabled && c.m_enableDelivered) {
        c.m_enableDelivered = false;
        c.OnDisable();
    }
}

void World::MoveToScene(GameObject& root, Scene& to) {
    Scene* from = root.m_scene;
    if (!from || from == &to) return;
    // The subtree is gathered before anything moves. Only ownership passes between the lists, so
    // the objects keep their addresses and the transform links stay valid. Parents are appended
    // before their children.
    std::vector<GameObject*> subtree;
    std::function<void(GameObject&)> collect = [&](GameObject& o) {
        subtree.push_back(&o);
        for (Transform* c : o.transform().children()) collect(c->gameObject());
    };
    collect(root);
    for (GameObject* o : subtree) {
        auto it = std::find_if(from->m_objects.begin(), from->m_objects.end(),
                               [&](const auto& p) { return p.get() == o; });
        if (it == from->m_objects.end()) continue;
        to.m_objects.push_back(std::move(*it));
        from->m_objects.erase(it);
        o->m_scene = &to;
    }
    m_dirty = true;
}

void World::Destroy(GameObject& object, double at) {
    // Stores the handle's index and generation, not a pointer, so that an object freed before its
    // time comes is recognised as gone when the queue is flushed.
    m_pending.push_back({at, m_destroyOrder++, true, object.m_id.index, object.m_id.generation});
}

void World::Destroy(Component& component, double at) {
    m_pending.push_back({at, m_destroyOrder++, false, component.m_id.index, component.m_id.generation});
}

void World::FlushDestroys(double gameTime) {
    std::vector<PendingDestroy> due;
    // Requests that are not yet due stay in front. The slack absorbs rounding: one for 2.0 is due
    // at a game time of 1.9999999995. Due requests leave m_pending before any step runs, so a
    // Destroy called from OnDestroy is queued for a later flush and does not disturb this loop.
    auto it = std::stable_partition(m_pending.begin(), m_pending.end(),
                                    [&](const PendingDestroy& p) { return p.at > gameTime + 1e-9; });
    due.assign(it, m_pending.end());
    m_pending.erase(it, m_pending.end());
    // Due requests run in the order they were made, not by time: if the first was for 2.0 and the
    // second for 1.0, a flush at 3.0 handles the first one first.
    std::sort(due.begin(), due.end(), [](const auto& a, const auto& b) { return a.order < b.order; });
    for (const PendingDestroy& p : due) {
        void* target = HandleRegistry::Get({p.index, p.generation});
        if (!target) continue;
        if (p.isObject) {
            DestroyNow(*static_cast<GameObject*>(target));
            continue;
        }
        Component* c = static_cast<Component*>(target);
        GameObject& o = c->gameObject();
        // Marked before the callbacks, so RunStep and ForEachLive pass over it from here on. The
        // component is erased last because OnDisable, OnDestroy and StopOwnedBy still need it.
        c->m_destroyPending = true;
        if (c->m_enableDelivered) {
            c->m_enableDelivered = false;
            c->OnDisable();
        }
        if (c->m_awoken) c->OnDestroy();
        if (m_scheduler) m_scheduler->StopOwnedBy(*c);
        auto& list = o.m_components;
        list.erase(std::remove_if(list.begin(), list.end(), [&](const auto& u) { return u.get() == c; }),
                   list.end());
        m_dirty = true;
    }
}

// Destroys a subtree from the bottom up: each child has had its last steps and been freed before
// the parent's own components get theirs. The links are cut on the way, so no parent keeps a
// pointer to a freed child.
void World::DestroyNow(GameObject& object) {
    m_dirty = true;
    object.m_destroyPending = true;
    Scene* scene = object.m_scene;
    if (Transform* p = object.transform().parent()) p->DetachChild(&object.transform());
    object.transform().m_parent = nullptr;
    const std::vector<Transform*> children = object.transform().children();
    for (Transform* child : children) {
        // Cleared first so that the nested call does not detach the child from this object's list,
        // which is cleared as a whole after the loop.
        child->m_parent = nullptr;
        DestroyNow(child->gameObject());
    }
    object.transform().m_children.clear();
    for (size_t i = 0; i < object.m_components.size(); ++i) {
        Component* c = object.m_components[i].get();
        c->m_destroyPending = true;
        if (c->m_enableDelivered) {
            c->m_enableDelivered = false;
            c->OnDisable();
        }
        if (c->m_awoken) c->OnDestroy();
        if (m_scheduler) m_scheduler->StopOwnedBy(*c);
    }
    if (!scene) return;
    auto& objs = scene->m_objects;
    auto it = std::find_if(objs.begin(), objs.end(), [&](const auto& p) { return p.get() == &object; });
    // Frees the object when its scene's list holds it, so `object` must not be used after this
    // line.
    if (it != objs.end()) objs.erase(it);
}

void World::TearDown(Scene& scene) {
    m_dirty = true;
    // Every object is marked before the first step runs, so an OnDestroy step sees the whole scene
    // as going away, not just the objects already visited.
    for (auto& o : scene.m_objects) o->m_destroyPending = true;
    for (size_t k = 0; k < scene.m_objects.size(); ++k) {
        GameObject& o = *scene.m_objects[k];
        for (size_t i = 0; i < o.m_components.size(); ++i) {
            Component* c = o.m_components[i].get();
            c->m_destroyPending = true;
            if (c->m_enableDelivered) {
                c->m_enableDelivered = false;
                c->OnDisable();
            }
            if (c->m_awoken) c->OnDestroy();
            if (m_scheduler) m_scheduler->StopOwnedBy(*c);
        }
    }
    // Objects made by OnDestroy steps while tearing down go with the scene too.
    FreeChildrenFirst(scene.m_objects);
    scene.m_loaded = false;
}

// Ranks objects by a walk that numbers children before their parent. For a parent P with children
// A and B the ranks are A 0, B 1, P 2; the sort gives P, B, A, and popping frees A, B, P. An
// object the walk from the roots did not reach ranks above all others and is freed last.
void World::FreeChildrenFirst(std::vector<std::unique_ptr<GameObject>>& objects) {
    std::unordered_map<const GameObject*, size_t> rank;
    std::function<void(const GameObject&)> visit = [&](const GameObject& o) {
        for (const Transform* c : o.transform().children()) visit(c->gameObject());
        rank.emplace(&o, rank.size());
    };
    for (const auto& o : objects)
        if (!o->transform().parent()) visit(*o);
    auto rankOf = [&](const std::unique_ptr<GameObject>& o) {
        auto it = rank.find(o.get());
        return it == rank.end() ? rank.size() : it->second;
    };
    // Highest rank (parents) first in the list, so popping from the back frees children first.
    std::stable_sort(objects.begin(), objects.end(),
                     [&](const auto& a, const auto& b) { return rankOf(a) > rankOf(b); });
    while (!objects.empty()) objects.pop_back();
}

bool World::ReplaceActiveScene(std::unique_ptr<Scene> scene, const std::function<bool(Scene&)>& build) {
    // While these are set, targetScene sends new objects here and no first steps are delivered, so
    // the components wake only once the whole scene exists.
    scene->m_building = true;
    m_building = scene.get();
    const bool ok = build(*scene);
    m_building = nullptr;
    if (!ok) {
        // Destroying a scene that never activated: no steps were delivered, so only free it.
        FreeChildrenFirst(scene->m_objects);
        return false;
    }
    // The old scene is torn down only after the build succeeded. The new one becomes active before
    // any Awake runs, so objects created by those steps land in it.
    TearDown(*m_active);
    m_active = std::move(scene);
    m_active->m_building = false;
    m_active->m_loaded = true;
    m_dirty = true;
    // A list of its own, because activation may add objects to the scene while the loop runs.
    const std::vector<GameObject*> roots = m_active->GetRootGameObjects();
    for (GameObject* root : roots)
        if (root->m_activeSelf) Activate(*root);
    return true;
}

void World::RebuildLists() {
    if (!m_dirty) return;
    m_dirty = false;
    // By execution order, then creation order: a plain sort on (order, place) gives what a stable sort
    // would, without the buffer a stable sort allocates.
    m_ordered.clear();
    ForEachObject([&](GameObject& o) {
        for (auto& c : o.m_components)
            m_ordered.push_back({c->Type().executionOrder, m_ordered.size(), c.get()});
    });
    // Components created with orders 0, -5 and 0 come out as second, first, third.
    std::sort(m_ordered.begin(), m_ordered.end(), [](const Ordered& a, const Ordered& b) {
        return a.order != b.order ? a.order < b.order : a.place < b.place;
    });
    m_live.clear();
    for (const Ordered& o : m_ordered) m_live.push_back(o.component);
    for (StepList& list : m_steps) list.components.clear();
    for (Component* c : m_live) {
        const unsigned steps = c->Type().steps;
        for (StepList& list : m_steps)
            if (steps & list.bit) list.components.push_back(c);
    }
}

// Visits in object order, not execution order. The snapshot holds handles, so `fn` may destroy
// components: one that is gone by its turn yields null and is skipped.
void World::ForEachLive(const std::function<void(Component&)>& fn) {
    std::vector<Handle<Component>> snapshot;
    ForEachObject([&](GameObject& o) {
        for (auto& c : o.m_components) snapshot.emplace_back(c.get());
    });
    for (const Handle<Component>& h : snapshot)
        if (Component* c = h.Get(); c && c->m_enableDelivered && !c->m_destroyPending) fn(*c);
}

void World::RunPendingStarts() {
    RebuildLists();
    // Only a component whose OnEnable was delivered can be due a Start; until one is, skip the scan.
    if (!m_startsPending) return;
    // Cleared before the scan, so a component enabled by another's Start sets it again and gets
    // its own Start in a later call. One that is disabled before its Start is skipped here, and
    // enabling it again raises the flag once more.
    m_startsPending = false;
    const size_t n = m_live.size();
    for (size_t i = 0; i < n; ++i) {
        Component* c = m_live[i];
        if (c->m_enableDelivered && !c->m_started && !c->m_destroyPending &&
            !c->gameObject().m_destroyPending) {
            c->m_started = true;
            c->Start();
        }
    }
}

void World::RunStep(StepBit bit, void (Component::*step)()) {
    RebuildLists();
    // The list stays as it is during the pass: components added now get their steps from the next pass.
    const std::vector<Component*>& list = StepListFor(bit);
    const size_t n = list.size();
    for (size_t i = 0; i < n; ++i) {
        Component* c = list[i];
        // The flags are read at each component's turn, so one disabled or marked for destruction
        // earlier in the same pass is already left out.
        if (c->m_enableDelivered && c->m_started && !c->m_destroyPending && !c->gameObject().m_destroyPending)
            (c->*step)();
    }
}

const std::vector<Component*>& World::StepListFor(StepBit bit) const {
    for (const StepList& list : m_steps)
        if (list.bit == bit) return list.components;
    // A bit without a list of its own falls back to all live components, which is slower but still
    // correct, since the base class has the step too.
    return m_live;
}

void World::RunFixedUpdate() {
    RunStep(kStepFixedUpdate, &Component::FixedUpdate);
}
void World::RunUpdate() {
    RunStep(kStepUpdate, &Component::Update);
}
void World::RunLateUpdate() {
    RunStep(kStepLateUpdate, &Component::LateUpdate);
}
void World::RunOnGUI() {
    RunStep(kStepOnGUI, &Component::OnGUI);
}

}  // namespace marbo
