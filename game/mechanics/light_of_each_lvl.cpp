/*
 * Picks one colour at scene start and writes it to whichever of the two materials are set.
 */
#include "game/mechanics/light_of_each_lvl.h"

#include "engine/core/engine.h"

namespace marbo::game {

MARBO_DEFINE_TYPE(LightOfEachLvl)

void LightOfEachLvl::Start() {
    Color chosen = specificColor;
    if (!isSpecificColor) {
        // With no colours to draw from, both materials keep the colour they have.
        if (colors.empty()) return;
        chosen = colors[static_cast<size_t>(Random::Range(0, static_cast<int>(colors.size())))];
    }
    const Color c{chosen.r / 255.f, chosen.g / 255.f, chosen.b / 255.f, chosen.a / 255.f};
    if (mainMat) mainMat->color = c;
    if (mainSpriteMat) mainSpriteMat->color = c;
}

}  // namespace marbo::game
