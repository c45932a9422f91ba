/*
 * Keeps the bought flag in the store under key, unchanged, with no copy in the asset.
 */
#include "game/level/hint.h"

#include "game/save/save_keys.h"

namespace marbo::game {

MARBO_DEFINE_TYPE(Hint)

bool Hint::IsOpen() const {
    return GetFlag(key);
}

void Hint::Open() const {
    SetFlag(key, true);
}

}  // namespace marbo::game
