#pragma once
#include "engine/anim/animator.h"
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/type_builder.h"

namespace marbo::game {

/// Cycles a trap's animation on a fixed rhythm: after `startTime`, "trapOn" is true for `deltaTime`, then
/// false for `deltaTime`, again and again, in game time. The loop only drives the animation; what harms the
/// cube sits on the animated objects. Clearing `enabel` ends the loop at its next on-phase (it does not
/// switch on again).
class CubeLoopTrap : public marbo::Component {
    MARBO_COMPONENT(CubeLoopTrap)
  public:
    /// The own animator, taken when the scene starts (bool parameter "trapOn").
    marbo::Handle<marbo::Animator> animator;
    /// The loop runs.
    bool enabel = true;
    /// Seconds before the first on-phase.
    float startTime = 0.f;
    /// Seconds of each on-phase and of each off-phase.
    float deltaTime = 1.f;

    /// Sets `enabel` and starts another loop (one already running keeps running beside it).
    void StartTrapLoop();

    void Start() override;

    static void Describe(marbo::TypeBuilder<CubeLoopTrap>& t) {
        t.Field("enabel", &CubeLoopTrap::enabel)
            .Field("startTime", &CubeLoopTrap::startTime)
            .Field("deltaTime", &CubeLoopTrap::deltaTime);
        t.Method("StartTrapLoop", &CubeLoopTrap::StartTrapLoop);
    }

  private:
    marbo::Coroutine Loop();
};

}  // namespace marbo::game
