/*
 * Enables the object's own mesh renderer on a collision with any body; later collisions just
 * enable it again.
 */
#include "game/mechanics/tiles/lvl19.h"

#include "engine/core/game_object.h"
#include "engine/render/mesh_renderer.h"

namespace marbo::game {

MARBO_DEFINE_TYPE(lvl19)

void lvl19::OnCollisionEnter(const Collision&) {
    if (MeshRenderer* mesh = GetComponent<MeshRenderer>()) mesh->SetEnabled(true);
}

}  // namespace marbo::game
