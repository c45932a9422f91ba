#include "game/game_setup.h"

#include "game/board/board_generator.h"

namespace marbo::game {

void RegisterGameTypes() {
    RegisterBoardGenerator();
}

}  // namespace marbo::game
