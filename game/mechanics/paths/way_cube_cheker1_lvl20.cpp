/*
 * Freezes the block on a reset, after the base class has gone through the path's cubes; empty
 * slots are skipped.
 */
#include "game/mechanics/paths/way_cube_cheker1_lvl20.h"

namespace marbo::game {

MARBO_DEFINE_TYPE(WayCubeCheker1_lvl20)

void WayCubeCheker1_lvl20::OnReset() {
    for (const auto& slot : rendererMC)
        if (MeshRenderer* r = slot.Get(); r && materialD) r->SetSharedMaterial(materialD);
    if (MovableCubeScript* block = movableCube.Get()) block->SetEnabled(false);
}

}  // namespace marbo::game
