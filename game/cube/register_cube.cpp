/*
 * Adds the cube's four components to the type registry; a new cube component needs its own line
 * here to be known to scene files.
 */
#include "game/register_types.h"

#include "engine/core/registry.h"
#include "game/cube/camera_follow.h"
#include "game/cube/player_effect.h"
#include "game/cube/player_jump_dotween.h"
#include "game/cube/player_move.h"

namespace marbo::game {

void RegisterCubeTypes() {
    TypeRegistry::RegisterComponent<PlayerJumpDotween>();
    TypeRegistry::RegisterComponent<PlayerEffect>();
    TypeRegistry::RegisterComponent<CameraFollow>();
    TypeRegistry::RegisterComponent<playerMove>();
}

}  // namespace marbo::game
