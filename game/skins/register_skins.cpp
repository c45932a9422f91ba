/*
 * Registers the skin types with the TypeRegistry, Cube and CubeGroup as assets and
 * InitializePlayer as a component, to match their base classes.
 */
#include "game/register_types.h"

#include "engine/core/registry.h"
#include "game/skins/cube.h"
#include "game/skins/cube_group.h"
#include "game/skins/initialize_player.h"

namespace marbo::game {

void RegisterSkinsTypes() {
    TypeRegistry::RegisterAsset<Cube>();
    TypeRegistry::RegisterAsset<CubeGroup>();
    TypeRegistry::RegisterComponent<InitializePlayer>();
}

}  // namespace marbo::game
