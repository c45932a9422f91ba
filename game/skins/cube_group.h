#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "game/skins/cube.h"

namespace marbo::game {

/// The skin catalogue: every cube skin in shop order.
class CubeGroup : public marbo::Asset {
    MARBO_ASSET(CubeGroup)
  public:
    std::vector<const Cube*> cubes;

    /// The first skin whose `itemKey` equals `itemKey`; nullptr when none.
    const Cube* GetItem(std::string_view itemKey) const;
    /// That skin's sprite; "" when there is no such skin.
    std::string GetItemSprite(std::string_view itemKey) const;

    static void Describe(marbo::TypeBuilder<CubeGroup>& t) { t.Field("cubes", &CubeGroup::cubes); }
};

}  // namespace marbo::game
