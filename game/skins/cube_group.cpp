/*
 * Finds skins by a linear scan in catalogue order that skips null entries; if two skins share a
 * key, the earlier one wins, for the sprite as well.
 */
#include "game/skins/cube_group.h"

namespace marbo::game {

MARBO_DEFINE_TYPE(CubeGroup)

const Cube* CubeGroup::GetItem(std::string_view itemKey) const {
    for (const Cube* cube : cubes)
        if (cube && cube->itemKey == itemKey) return cube;
    return nullptr;
}

std::string CubeGroup::GetItemSprite(std::string_view itemKey) const {
    const Cube* cube = GetItem(itemKey);
    return cube ? cube->sprite : std::string();
}

}  // namespace marbo::game
