/*
 * Holds an engine's animators as handles and steps them in the animator stage, each on its own
 * clock. InstallAnimators must have run for Current to find a service.
 */
#include "engine/anim/animator_service.h"

#include <algorithm>
#include <memory>

#include "engine/anim/animator.h"
#include "engine/core/engine.h"
#include "engine/core/registry.h"

namespace marbo {

AnimatorService* AnimatorService::Current() {
    return Engine::HasCurrent() ? Engine::Current().Service<AnimatorService>() : nullptr;
}

void AnimatorService::Add(Animator& animator) {
    m_animators.push_back(Handle<Animator>(&animator));
}

void AnimatorService::Step(float scaledDt, float unscaledDt) {
    std::erase_if(m_animators, [](const Handle<Animator>& h) { return !h; });
    // Index loop: an animation event may wake new animators, which then start with the next frame.
    const size_t n = m_animators.size();
    for (size_t i = 0; i < n; ++i) {
        // Fetched afresh by index each time: an earlier animator's event may have destroyed this
        // one, or grown the vector and moved its elements.
        Animator* a = m_animators[i].Get();
        if (!a || !a->isActiveAndEnabled()) continue;
        a->Step(a->updateMode == AnimatorUpdateMode::UnscaledTime ? unscaledDt : scaledDt);
    }
}

void InstallAnimators(Engine& engine) {
    // A second call changes nothing; another stage hook would step animators twice a frame.
    if (engine.Service<AnimatorService>()) return;
    AnimatorService& service = engine.AddService(std::make_unique<AnimatorService>());
    // The lambda keeps a reference, so the service must outlive the stage.
    engine.AddStage(Stage::Animators, "animators",
                    [&service](float dt) { service.Step(dt, Time::Current()->unscaledDeltaTime); });
}

void RegisterAnimTypes() {
    TypeRegistry::RegisterComponent<Animator>();
    TypeRegistry::RegisterAsset<AnimatorController>();
    TypeRegistry::RegisterAsset<AnimationClip>();
}

}  // namespace marbo
