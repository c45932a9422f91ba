/*
 * Passes the selected skin name to and from its save key without checking that such a skin exists;
 * InitializePlayer copes with an unknown name.
 */
#include "game/skins/controlled_data_stored.h"

#include "game/save/save_keys.h"

namespace marbo::game {

std::string ControlledDataStored::PlayerSelectedCubeName() {
    return SaveKeys::kPlayerSN.Get();
}

void ControlledDataStored::SetPlayerSelectedCubeName(std::string_view value) {
    SaveKeys::kPlayerSN.Set(value);
}

}  // namespace marbo::game
