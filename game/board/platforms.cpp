/*
 * Sets and clears a tile's occupied mark from collision events; alwaysNormal blocks only the
 * setting, so an exit clears the mark on such a tile too.
 */
#include "game/board/platforms.h"

#include "engine/core/game_object.h"

namespace marbo::game {

MARBO_DEFINE_TYPE(Platforms)

void Platforms::OnCollisionEnter(const Collision& collision) {
    if (collision.gameObject && collision.gameObject->CompareTag("pusher") && !alwaysNormal)
        colideOnTop = true;
}

void Platforms::OnCollisionExit(const Collision&) {
    colideOnTop = false;
}

}  // namespace marbo::game
