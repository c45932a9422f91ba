/*
 * Tests the height every frame and destroys the whole object, not just this component.
 */
#include "game/mechanics/cude_killer.h"

#include "engine/core/game_object.h"
#include "engine/core/transform.h"

namespace marbo::game {

MARBO_DEFINE_TYPE(cudeKiller)

void cudeKiller::Update() {
    if (transform().position().y < kKillHeight) GameObject::Destroy(&gameObject());
}

}  // namespace marbo::game
