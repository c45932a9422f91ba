#pragma once
#include "engine/anim/animator.h"
#include "game/mechanics/paths/i_script_way_green.h"
#include "game/mechanics/portal.h"

namespace marbo::game {

/// The level-16 path: once enough cubes are green the portal opens (`portal.free`), its flare starts and
/// `portalFlare` appears; a reset leaves the portal open.
class CubeCheckerlvl16 : public CountingWayChecker {
    MARBO_COMPONENT(CubeCheckerlvl16)
  public:
    marbo::Handle<marbo::Animator> flare;
    marbo::Handle<marbo::GameObject> portalFlare;
    marbo::Handle<game::portal> portal;

    void Active() override;

    static void Describe(marbo::TypeBuilder<CubeCheckerlvl16>& t) {
        DescribeCounting(t);
        t.Field("flare", &CubeCheckerlvl16::flare)
            .Field("portalFlare", &CubeCheckerlvl16::portalFlare)
            .Field("portal", &CubeCheckerlvl16::portal);
    }
};

}  // namespace marbo::game
