/*
 * Builds the store key on each call by appending the suffix to levelKey, so "A" gives "AIsOpen".
 */
#include "game/level/level.h"

#include "game/save/save_keys.h"

namespace marbo::game {

MARBO_DEFINE_TYPE(Level)

bool Level::IsOpen() const {
    return GetFlag(levelKey + std::string(SaveKeys::kIsOpenSuffix));
}

void Level::Open() const {
    SetFlag(levelKey + std::string(SaveKeys::kIsOpenSuffix), true);
}

}  // namespace marbo::game
