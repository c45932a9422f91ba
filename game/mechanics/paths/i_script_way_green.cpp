/*
 * Keeps a path's registered cubes and resets them together; the counting variant adds the
 * threshold that opens the way.
 */
#include "game/mechanics/paths/i_script_way_green.h"

#include "engine/core/game_object.h"
#include "game/mechanics/paths/cube_codes.h"

namespace marbo::game {

MARBO_DEFINE_TYPE(IScriptWayGreen)

void IScriptWayGreen::AddCubeToList(CubeCodes* cubeCodes) {
    if (!cubeCodes) return;
    // Both lists must grow together, even for a cube without a renderer, because DisabelAll()
    // pairs them by index.
    cubes.emplace_back(cubeCodes);
    cubesRender.emplace_back(cubeCodes->GetComponent<MeshRenderer>());
}

void IScriptWayGreen::DisabelAll() {
    for (size_t i = 0; i < cubes.size(); ++i) {
        if (MeshRenderer* r = cubesRender[i].Get(); r && grayMat) r->SetSharedMaterial(grayMat);
        if (CubeCodes* c = cubes[i].Get()) c->isGreen = false;
    }
    OnReset();
}

void CountingWayChecker::DisabelAll() {
    // Cleared first, so OnReset() already sees a count of 0.
    numOfActiveCube = 0;
    IScriptWayGreen::DisabelAll();
}

void CountingWayChecker::AddNumOfActiveCube() {
    ++numOfActiveCube;
    // With numToActive at 3, the third and the fourth green cube both call Active().
    if (numOfActiveCube >= numToActive) Active();
}

}  // namespace marbo::game
