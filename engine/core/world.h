#pragma once
#include <array>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/reflect.h"
#include "engine/core/scene.h"

namespace marbo {

class Component;
class GameObject;
class Scheduler;

/// Every live object: the active scene, the scene that survives loads, and the component lifecycle
/// (first steps on activation, deferred and delayed destruction, the per-frame step lists).
class World {
  public:
    World();
    ~World();
    static World*& Current();

    Scene& activeScene() { return *m_active; }
    Scene& persistentScene() { return *m_persistent; }
    /// Where GameObject::Create puts new objects.
    Scene& targetScene() { return m_building ? *m_building : *m_active; }

    /// Builds a scene: `build` makes its objects; on failure nothing of it stays and the old scene runs on.
    bool ReplaceActiveScene(std::unique_ptr<Scene> scene, const std::function<bool(Scene&)>& build);

    void Register(std::unique_ptr<GameObject> object, Scene& scene);
    /// Delivers Awake / OnEnable to an object's subtree once it has become active in the hierarchy.
    void Activate(GameObject& object);
    /// Delivers OnDisable to a subtree that has stopped being active and ends its sequences.
    void Deactivate(GameObject& object);
    void OnComponentAttached(Component& c);
    void OnEnabledChanged(Component& c);
    void MoveToPersistent(GameObject& root) { MoveToScene(root, *m_persistent); }
    /// Moves an object and its descendants to another loaded scene (re-parenting across scenes).
    void MoveToScene(GameObject& root, Scene& to);

    void Destroy(GameObject& object, double atGameTime);
    void Destroy(Component& component, double atGameTime);
    /// Frees what is due: called once at the end of each frame.
    void FlushDestroys(double gameTime);

    /// Start for every component that is enabled and has not started.
    void RunPendingStarts();
    void ForEachLive(const std::function<void(Component&)>& fn);
    void RunFixedUpdate();
    void RunUpdate();
    void RunLateUpdate();
    void RunOnGUI();
    void MarkDirty() { m_dirty = true; }

    /// Every object of the loaded scenes, the active scene first.
    template <class Fn>
    void ForEachObject(Fn&& fn) const {
        for (Scene* s : {m_active.get(), m_persistent.get()})
            for (const auto& o : s->objects()) fn(*o);
    }

    void SetScheduler(Scheduler* s) { m_scheduler = s; }

    /// Frees owned objects children before parents, so no object outlives the parent its transform points to
    /// nor is freed after it (scenes and templates).
    static void FreeChildrenFirst(std::vector<std::unique_ptr<GameObject>>& objects);

  private:
    void RebuildLists();
    void RunStep(StepBit bit, void (Component::*step)());
    const std::vector<Component*>& StepListFor(StepBit bit) const;
    void DestroyNow(GameObject& object);
    void TearDown(Scene& scene);

    std::unique_ptr<Scene> m_active;
    std::unique_ptr<Scene> m_persistent;
    Scene* m_building = nullptr;
    Scheduler* m_scheduler = nullptr;
    bool m_dirty = true;
    std::vector<Component*> m_live;  // components of the loaded scenes by execution order, then creation order
    struct Ordered {
        int order;
        std::size_t place;
        Component* component;
    };
    std::vector<Ordered> m_ordered;  // kept for its capacity
    /// Per step, the live components (in m_live's order) whose type overrides it.
    struct StepList {
        StepBit bit;
        std::vector<Component*> components;
    };
    std::array<StepList, 4> m_steps{
        {{kStepFixedUpdate, {}}, {kStepUpdate, {}}, {kStepLateUpdate, {}}, {kStepOnGUI, {}}}};
    bool m_startsPending = true;
    struct PendingDestroy {
        double at;
        uint64_t order;
        bool isObject;
        uint32_t index, generation;
    };
    std::vector<PendingDestroy> m_pending;
    uint64_t m_destroyOrder = 0;
};

}  // namespace marbo
