/*
 * Registers the board's types, leaving the generator to its own function and adding Platforms
 * directly.
 */
#include "game/register_types.h"

#include "engine/core/registry.h"
#include "game/board/board_generator.h"
#include "game/board/platforms.h"

namespace marbo::game {

void RegisterBoardTypes() {
    RegisterBoardGenerator();
    TypeRegistry::RegisterComponent<Platforms>();
}

}  // namespace marbo::game
