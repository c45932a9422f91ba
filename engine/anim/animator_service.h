#pragma once
#include <vector>

#include "engine/core/handle.h"

namespace marbo {

class Animator;
class Engine;

/// The animators of one engine, stepped once a frame in the animator stage in the order they woke.
class AnimatorService {
  public:
    /// The current engine's service, or nullptr when the engine has none (see InstallAnimators).
    static AnimatorService* Current();
    void Add(Animator& animator);
    /// Steps every live, active and enabled animator with its clock's frame time.
    void Step(float scaledDt, float unscaledDt);

  private:
    std::vector<Handle<Animator>> m_animators;
};

/// Adds the animator service to `engine` and hooks it into the animator stage. Animators woken in an engine
/// without it stand still (and log an error once).
void InstallAnimators(Engine& engine);
/// Makes the Animator component and the AnimatorController and AnimationClip assets known to data files.
void RegisterAnimTypes();

}  // namespace marbo
