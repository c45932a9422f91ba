#pragma once
#include "engine/anim/animator.h"
#include "game/mechanics/paths/i_script_way_green.h"

namespace marbo::game {

/// The level-19 path: once enough cubes are green `animator` starts (the way opens); a reset leaves it open.
class WayCubeChecker_lvl19 : public CountingWayChecker {
    MARBO_COMPONENT(WayCubeChecker_lvl19)
  public:
    marbo::Handle<marbo::Animator> animator;

    void Active() override;

    static void Describe(marbo::TypeBuilder<WayCubeChecker_lvl19>& t) {
        DescribeCounting(t);
        t.Field("animator", &WayCubeChecker_lvl19::animator);
    }
};

}  // namespace marbo::game
