#pragma once
#include "engine/anim/animator.h"
#include "game/mechanics/paths/i_script_way_green.h"

namespace marbo::game {

/// The level-29 path: once enough cubes are green `grennCubesAnime` starts (the green cubes move); a reset
/// leaves it running.
class CubeCheckerlvl29 : public CountingWayChecker {
    MARBO_COMPONENT(CubeCheckerlvl29)
  public:
    marbo::Handle<marbo::Animator> grennCubesAnime;

    void Active() override;

    static void Describe(marbo::TypeBuilder<CubeCheckerlvl29>& t) {
        DescribeCounting(t);
        t.Field("grennCubesAnime", &CubeCheckerlvl29::grennCubesAnime);
    }
};

}  // namespace marbo::game
