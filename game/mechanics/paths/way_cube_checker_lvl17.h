#pragma once
#include "engine/anim/animator.h"
#include "game/mechanics/paths/i_script_way_green.h"

namespace marbo::game {

/// The level-17 path: once enough cubes are green the stair rises ("bool" on `animator`, and `riseAnimator`
/// starts); a reset lowers it again ("bool" false).
class WayCubeChecker_lvl17 : public CountingWayChecker {
    MARBO_COMPONENT(WayCubeChecker_lvl17)
  public:
    marbo::Handle<marbo::Animator> animator;
    marbo::Handle<marbo::Animator> riseAnimator;

    void Active() override;

    static void Describe(marbo::TypeBuilder<WayCubeChecker_lvl17>& t) {
        DescribeCounting(t);
        t.Field("animator", &WayCubeChecker_lvl17::animator).Field("riseAnimator", &WayCubeChecker_lvl17::riseAnimator);
    }

  protected:
    void OnReset() override;
};

}  // namespace marbo::game
