/*
 * Drives the game frame by frame and switches scenes. An Engine installs its clock, scheduler and
 * world as the current ones, and Frame advances them in a fixed order: input, starts, physics
 * steps, updates, tweens, rendering, destroys, then at most one scene load. LoadScene queues a
 * request for the end of a frame, while LoadSceneNow switches at once if no frame is running;
 * accepted requests end in SwitchScene. The Random functions draw from the current engine's
 * generator, so they need a live engine.
 */
#include "engine/core/engine.h"

#include <algorithm>
#include <cassert>
#include <cctype>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"

namespace marbo {
namespace {
Engine*& CurrentEngine() {
    static Engine* current = nullptr;
    return current;
}

bool SameIgnoringCase(std::string_view a, std::string_view b) {
    // The sizes are compared first because std::equal reads b as far as a reaches. The casts are
    // needed because tolower is undefined for negative char values.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}
}  // namespace

// Remembers the engine that was current, so engines nest and the newest must be destroyed first.
// Clock and scheduler are installed before the world is built.
Engine::Engine() {
    m_previous = CurrentEngine();
    CurrentEngine() = this;
    Time::Current() = &m_time;
    Scheduler::Current() = &m_scheduler;
    m_world = std::make_unique<World>();
    World::Current() = m_world.get();
    m_world->SetScheduler(&m_scheduler);
}

Engine::~Engine() {
    // Objects go first: their last steps may still read the clock or stop sequences.
    m_world.reset();
    World::Current() = nullptr;  // services freed below must not reach the freed world
    m_scheduler.Clear();
    m_stages.clear();
    while (!m_services.empty()) m_services.pop_back();
    CurrentEngine() = m_previous;
    World::Current() = m_previous ? &m_previous->world() : nullptr;
    Time::Current() = m_previous ? &m_previous->time() : nullptr;
    Scheduler::Current() = m_previous ? &m_previous->scheduler() : nullptr;
}

Engine& Engine::Current() {
    assert(CurrentEngine() && "no engine is running");
    return *CurrentEngine();
}

bool Engine::HasCurrent() { return CurrentEngine() != nullptr; }

// A name already in use is replaced, and the new entry goes to the end of the list, so it runs
// last within its stage.
void Engine::AddStage(Stage stage, std::string name, std::function<void(float)> step) {
    RemoveStage(name);
    m_stages.push_back(
        {stage, std::move(name), std::make_shared<std::function<void(float)>>(std::move(step))});
}

void Engine::RemoveStage(std::string_view name) {
    m_stages.erase(std::remove_if(m_stages.begin(), m_stages.end(), [&](const StageEntry& s) { return s.name == name; }),
                   m_stages.end());
}

// Entries are indexed because a step that adds a stage can reallocate the list; one appended for
// this same stage still runs in this pass.
void Engine::RunStage(Stage stage, float dt) {
    // A step may add or remove stages; holding its function keeps it alive while it runs.
    for (size_t i = 0; i < m_stages.size(); ++i) {
        if (m_stages[i].stage != stage) continue;
        const std::shared_ptr<std::function<void(float)>> step = m_stages[i].step;
        (*step)(dt);
    }
}

void Engine::Frame(float unscaledDt) {
    RunStage(Stage::BeforeFrame, unscaledDt);
    // Set after BeforeFrame, so a LoadSceneNow from a BeforeFrame step still switches at once;
    // from here to the end of the frame it is queued.
    m_inFrame = true;
    TimeState& t = m_time;
    t.frameCount++;
    t.unscaledDeltaTime = unscaledDt;
    t.unscaledTime += unscaledDt;
    t.deltaTime = unscaledDt * t.timeScale;
    // A running average: 0.010 followed by a frame of 0.020 gives 0.012. The first frame has
    // nothing to average with and takes its own value.
    t.smoothDeltaTime = t.frameCount == 1 ? t.deltaTime : t.smoothDeltaTime * 0.8f + t.deltaTime * 0.2f;
    t.time += t.deltaTime;

    RunStage(Stage::Input, t.deltaTime);
    m_world->RunPendingStarts();

    // The cap limits how much physics a slow frame has to catch up; t.time has still advanced by
    // the full delta.
    t.physicsAccumulator += std::min(t.deltaTime, t.maximumDeltaTime);
    // With 0.05 accumulated and a fixed step of 0.02, two steps run and 0.01 stays for the next
    // frame. The 1e-9 lets a step run when rounding leaves the sum just short. A time scale of 0
    // stops the loop, even midway.
    while (t.timeScale > 0 && t.physicsAccumulator + 1e-9 >= t.fixedDeltaTime) {
        t.physicsAccumulator -= t.fixedDeltaTime;
        t.fixedTime += t.fixedDeltaTime;
        t.inFixedTimeStep = true;
        m_world->RunFixedUpdate();
        RunStage(Stage::PhysicsStep, t.fixedDeltaTime);
        m_scheduler.RunPhysicsStepWaits();
        t.inFixedTimeStep = false;
        t.physicsStepCount++;
    }

    // Components made during the physics steps get their Start here, ahead of their first Update.
    m_world->RunPendingStarts();
    m_world->RunUpdate();
    m_scheduler.RunFrameWaits();
    RunStage(Stage::Tweens, t.deltaTime);
    RunStage(Stage::Animators, t.deltaTime);
    m_world->RunLateUpdate();
    m_world->RunOnGUI();
    RunStage(Stage::Render, t.deltaTime);

    m_world->FlushDestroys(t.time);
    ProcessSceneLoads();
    m_world->FlushDestroys(t.time);
    RunStage(Stage::AfterFrame, t.deltaTime);
    m_inFrame = false;
}

void Engine::RegisterScene(std::string name, SceneBuilder builder) {
    for (auto& s : m_scenes)
        if (s.first == name) {
            s.second = std::move(builder);
            return;
        }
    m_scenes.emplace_back(std::move(name), std::move(builder));
}

void Engine::SetBuildOrder(std::vector<std::string> names) { m_buildOrder = std::move(names); }

// An exact match wins over one that differs in case. The pointer refers into m_scenes and may
// dangle once another scene is registered.
const std::string* Engine::ResolveSceneName(std::string_view name) const {
    for (const auto& s : m_scenes)
        if (s.first == name) return &s.first;
    for (const auto& s : m_scenes)
        if (SameIgnoringCase(s.first, name)) return &s.first;
    return nullptr;
}

bool Engine::HasScene(std::string_view name) const { return ResolveSceneName(name) != nullptr; }

// The name is not checked here; an unknown one is reported through the operation when its turn
// comes.
std::shared_ptr<AsyncOperation> Engine::LoadScene(std::string_view name) {
    auto op = std::make_shared<AsyncOperation>();
    m_loads.push_back({std::string(name), op});
    return op;
}

std::shared_ptr<AsyncOperation> Engine::LoadScene(int buildIndex) {
    if (buildIndex < 0 || buildIndex >= static_cast<int>(m_buildOrder.size())) {
        Log::Error("Scene with build index " + std::to_string(buildIndex) +
                   " couldn't be loaded because it is not in the build order");
        auto op = std::make_shared<AsyncOperation>();
        op->m_done = true;
        op->m_error = "no scene at build index " + std::to_string(buildIndex);
        return op;
    }
    return LoadScene(m_buildOrder[static_cast<size_t>(buildIndex)]);
}

bool Engine::LoadSceneNow(std::string_view name) {
    if (m_inFrame) {
        // Tearing the scene down under a running step would leave the step lists on freed components.
        if (!HasScene(name)) {
            Log::Error("Scene '" + std::string(name) + "' couldn't be loaded because it is not registered");
            return false;
        }
        // Goes ahead of loads queued earlier; true here means queued, not loaded.
        m_loads.insert(m_loads.begin(), {std::string(name), std::make_shared<AsyncOperation>()});
        return true;
    }
    std::string error;
    if (!SwitchScene(std::string(name), error)) {
        Log::Error(error);
        return false;
    }
    // As at the end of a frame: objects the new scene destroyed in their first steps go before any Start.
    m_world->FlushDestroys(m_time.time);
    return true;
}

bool Engine::SwitchScene(const std::string& requested, std::string& error) {
    const std::string* name = ResolveSceneName(requested);
    if (!name) {
        error = "Scene '" + requested + "' couldn't be loaded because it is not registered";
        return false;
    }
    // Name and builder are copied because building the scene may register scenes and so change
    // m_scenes.
    const std::string resolved = *name;
    auto it = std::find_if(m_scenes.begin(), m_scenes.end(), [&](const auto& s) { return s.first == resolved; });
    const SceneBuilder builder = it->second;
    const auto order = std::find(m_buildOrder.begin(), m_buildOrder.end(), resolved);
    const int index = order == m_buildOrder.end() ? -1 : static_cast<int>(order - m_buildOrder.begin());
    std::string buildError;
    const bool ok = m_world->ReplaceActiveScene(std::make_unique<Scene>(resolved, index),
                                                [&](Scene& s) { return builder(s, buildError); });
    if (!ok) {
        error = "Scene '" + resolved + "' couldn't be loaded: " + buildError;
        return false;
    }
    sceneLoaded.Invoke(&m_world->activeScene());
    return true;
}

void Engine::ProcessSceneLoads() {
    // One switch per frame; a held load keeps the ones queued after it waiting, as it would on a device.
    if (m_loads.empty()) return;
    PendingLoad load = m_loads.front();
    if (!load.op->allowSceneActivation) return;
    // Removed before switching, because the new scene's first steps may put a load at the front
    // themselves.
    m_loads.erase(m_loads.begin());
    std::string error;
    if (!SwitchScene(load.name, error)) {
        Log::Error(error);
        load.op->m_error = error;
    }
    // Set on failure too, so that a waiter is released; m_error tells the two outcomes apart.
    load.op->m_done = true;
}

int Random::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    // The distribution includes both ends, hence the - 1: Range(0, 3) gives 0, 1 or 2.
    std::uniform_int_distribution<int> d(minInclusive, maxExclusive - 1);
    return d(Engine::Current().random());
}

float Random::Range(float minInclusive, float maxInclusive) {
    if (maxInclusive < minInclusive) std::swap(minInclusive, maxInclusive);
    // The sum can round past either bound in float; the bounds themselves are valid draws.
    return std::clamp(minInclusive + (maxInclusive - minInclusive) * value(), minInclusive, maxInclusive);
}

float Random::value() {
    // A 24-bit draw scaled by 1 / (2^24 - 1): both 0 and 1 can come out.
    const uint32_t bits = Engine::Current().random()() >> 8;
    // 2^24 - 1 = 16777215 is exact in a float, so the largest draw divides to exactly 1.
    return static_cast<float>(bits) / static_cast<float>((1u << 24) - 1u);
}

void Random::InitState(uint32_t seed) { Engine::Current().random().seed(seed); }

}  // namespace marbo
