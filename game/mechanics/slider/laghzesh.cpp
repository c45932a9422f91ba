/*
 * Start caches the parent block, and each entry of the player overwrites the block's axis flag, so
 * the side entered last decides.
 */
#include "game/mechanics/slider/laghzesh.h"

#include "engine/core/game_object.h"

namespace marbo::game {

MARBO_DEFINE_TYPE(Laghzesh)

void Laghzesh::Start() {
    sliderCube = gameObject().GetComponentInParent<SliderCube_lvl7>();
}

void Laghzesh::OnTriggerEnter(GameObject& other) {
    if (other.name != "Player") return;
    if (SliderCube_lvl7* block = sliderCube.Get()) block->xSideEnter = xSideEnter;
}

}  // namespace marbo::game
