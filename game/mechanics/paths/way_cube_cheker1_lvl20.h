#pragma once
#include <memory>
#include <vector>

#include "game/mechanics/movable_cube_script.h"
#include "game/mechanics/paths/i_script_way_green.h"

namespace marbo::game {

/// The level-20 path: it counts nothing; a reset (the cube leaving a red cube) freezes the pushable block
/// (`movableCube` switched off, so it ignores pushes) and gives every renderer in `rendererMC` the frozen
/// look `materialD`.
class WayCubeCheker1_lvl20 : public IScriptWayGreen {
    MARBO_COMPONENT(WayCubeCheker1_lvl20)
  public:
    marbo::Handle<MovableCubeScript> movableCube;
    /// The block's renderers; six empty slots unless the scene fills them.
    std::vector<marbo::Handle<marbo::MeshRenderer>> rendererMC = std::vector<marbo::Handle<marbo::MeshRenderer>>(6);
    std::shared_ptr<marbo::Material> materialD;

    void AddNumOfActiveCube() override {}

    static void Describe(marbo::TypeBuilder<WayCubeCheker1_lvl20>& t) {
        DescribeWay(t);
        t.Field("movableCube", &WayCubeCheker1_lvl20::movableCube)
            .Field("rendererMC", &WayCubeCheker1_lvl20::rendererMC)
            .Field("materialD", &WayCubeCheker1_lvl20::materialD);
    }

  protected:
    void OnReset() override;
};

}  // namespace marbo::game
