/*
 * Keeps a skin's ownership and selection in PlayerPrefs and not in the asset, so the const methods
 * change the save and leave the object alone.
 */
#include "game/skins/cube.h"

#include "engine/core/game_object.h"
#include "engine/store/player_prefs.h"

namespace marbo::game {

MARBO_DEFINE_TYPE(Cube)

void Cube::Open() const {
    PlayerPrefs::SetInt(itemKey, 1);
}

bool Cube::IsOpen() const {
    return PlayerPrefs::GetInt(itemKey, 0) == 1;
}

bool Cube::IsSelected(std::string_view currentKey) const {
    return PlayerPrefs::GetString(currentKey, "") == itemKey;
}

void Cube::SelectAsCurrent(std::string_view currentKey) const {
    // Selecting a skin also marks it owned, and the price is not looked at here.
    Open();
    PlayerPrefs::SetString(currentKey, itemKey);
}

std::string Cube::TemplateName() const {
    return cubeTemplate && cubeTemplate->root() ? cubeTemplate->root()->name : std::string();
}

}  // namespace marbo::game
