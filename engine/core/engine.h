#pragma once
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <typeinfo>
#include <vector>

#include "engine/core/event.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/time/scheduler.h"
#include "engine/time/time.h"

namespace marbo {

class Scene;

/// A pending scene load; with `allowSceneActivation` false the load waits until it is set.
class AsyncOperation {
public:
    bool allowSceneActivation = true;
    bool isDone() const { return m_done; }
    float progress() const { return m_done ? 1.f : 0.9f; }
    /// Empty unless the load failed.
    const std::string& error() const { return m_error; }

private:
    friend class Engine;
    bool m_done = false;
    std::string m_error;
};

/// Makes a scene's objects; returns false with an error text when the scene cannot be built.
using SceneBuilder = std::function<bool(Scene&, std::string& error)>;

/// Where a subsystem hooks into the frame.
enum class Stage { BeforeFrame, Input, PhysicsStep, Tweens, Animators, Render, AfterFrame };

/// The runtime: world, clock, sequences, scenes and the main loop. One engine is current at a time;
/// tests make their own.
class Engine {
public:
    Engine();
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;
    static Engine& Current();
    static bool HasCurrent();

    World& world() { return *m_world; }
    Scheduler& scheduler() { return m_scheduler; }
    TimeState& time() { return m_time; }
    std::mt19937& random() { return m_random; }

    /// Adds a subsystem step at a stage; `dt` is the stage's time step (scaled, or the physics step).
    void AddStage(Stage stage, std::string name, std::function<void(float dt)> step);
    void RemoveStage(std::string_view name);

    /// Runs one frame of `unscaledDt` real seconds. The order of a frame (BeforeFrame stages first, for
    /// measuring it, AfterFrame stages last):
    ///  1. input
    ///  2. Start for components that have not started
    ///  3. physics steps of 0.02 s from accumulated scaled time (none while the scale is 0); each step:
    ///     FixedUpdate of every component, the physics world step with its contact and trigger events,
    ///     then sequences waiting for a physics step
    ///  4. Start for components made during the physics steps, then Update
    ///  5. sequences: game and real-time waits, next-frame waits, predicates (finished requests)
    ///  6. tweens, 7. animators, 8. LateUpdate, 9. OnGUI and render
    /// 10. end of frame: due destroys, the scene switch, then destroys the new scene asked for
    void Frame(float unscaledDt);

    void RegisterScene(std::string name, SceneBuilder builder);
    /// The build order: scene names by index.
    void SetBuildOrder(std::vector<std::string> names);
    const std::vector<std::string>& buildOrder() const { return m_buildOrder; }
    bool HasScene(std::string_view name) const;
    /// Finds a registered scene: exact name first, then the same name in any letter case.
    const std::string* ResolveSceneName(std::string_view name) const;
    std::shared_ptr<AsyncOperation> LoadScene(std::string_view name);
    std::shared_ptr<AsyncOperation> LoadScene(int buildIndex);
    /// Builds a scene now, replacing the active one (start-up and tests); false with a logged error otherwise.
    /// Called from inside a frame, the switch waits for that frame's end, ahead of other queued loads.
    bool LoadSceneNow(std::string_view name);
    /// Notified after a scene has loaded and its objects have had their first steps.
    EventT<Scene*> sceneLoaded;

    bool quitRequested = false;

    /// Per-engine subsystem state (the physics world, the tween list...), owned by the engine and freed
    /// after every scene object, so components may still reach it from their last steps.
    template <class T>
    T& AddService(std::unique_ptr<T> service) {
        T& ref = *service;
        m_services.push_back({&typeid(T), std::shared_ptr<void>(std::move(service))});
        return ref;
    }
    /// The service of type T, or nullptr when none was added.
    template <class T>
    T* Service() const {
        for (const auto& s : m_services)
            if (*s.type == typeid(T)) return static_cast<T*>(s.ptr.get());
        return nullptr;
    }

private:
    struct ServiceEntry {
        const std::type_info* type;
        std::shared_ptr<void> ptr;
    };
    std::vector<ServiceEntry> m_services;

    bool SwitchScene(const std::string& name, std::string& error);
    void ProcessSceneLoads();

    struct StageEntry {
        Stage stage;
        std::string name;
        std::shared_ptr<std::function<void(float)>> step;
    };
    struct PendingLoad {
        std::string name;
        std::shared_ptr<AsyncOperation> op;
    };
    void RunStage(Stage stage, float dt);

    TimeState m_time;
    Scheduler m_scheduler;
    std::unique_ptr<World> m_world;
    std::mt19937 m_random{12345u};
    std::vector<StageEntry> m_stages;
    std::vector<std::pair<std::string, SceneBuilder>> m_scenes;
    std::vector<std::string> m_buildOrder;
    std::vector<PendingLoad> m_loads;
    bool m_inFrame = false;
    Engine* m_previous = nullptr;
};

/// Scene loading as components call it.
class SceneManager {
public:
    static void LoadScene(std::string_view name) { Engine::Current().LoadScene(name); }
    static void LoadScene(int buildIndex) { Engine::Current().LoadScene(buildIndex); }
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string_view name) {
        return Engine::Current().LoadScene(name);
    }
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex) {
        return Engine::Current().LoadScene(buildIndex);
    }
    static Scene& GetActiveScene() { return Engine::Current().world().activeScene(); }
    static EventT<Scene*>& sceneLoaded() { return Engine::Current().sceneLoaded; }
};

/// The engine's one uniform generator. Integer draws exclude the upper bound; float draws include both.
class Random {
public:
    static int Range(int minInclusive, int maxExclusive);
    static float Range(float minInclusive, float maxInclusive);
    static float value();
    static void InitState(uint32_t seed);
};

template <class T>
T* GameObject::FindObjectOfType(bool includeInactive) {
    T* found = nullptr;
    World::Current()->ForEachObject([&](GameObject& o) {
        if (found || (!includeInactive && !o.activeInHierarchy())) return;
        found = o.GetComponent<T>();
    });
    return found;
}

template <class T>
std::vector<T*> GameObject::FindObjectsOfType(bool includeInactive) {
    std::vector<T*> out;
    World::Current()->ForEachObject([&](GameObject& o) {
        if (!includeInactive && !o.activeInHierarchy()) return;
        for (T* c : o.GetComponents<T>()) out.push_back(c);
    });
    return out;
}

}  // namespace marbo
