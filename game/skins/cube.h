#pragma once
#include <string>
#include <string_view>

#include "engine/core/asset.h"
#include "engine/core/type_builder.h"

namespace marbo::game {

/// One cube skin of the shop: its price in diamonds, the store key of its owned flag (int 1 = owned) and its
/// model template, whose root object name is both the selection value and its resource name under
/// "PlayersShape/".
class Cube : public marbo::Asset {
    MARBO_ASSET(Cube)
  public:
    /// Free text; nothing reads it.
    std::string description;
    /// The button picture (a sprite name).
    std::string sprite;
    /// Price in diamonds; 0 = free (owned as soon as the shop lists it).
    int price = 0;
    /// The owned flag's store key; unique per skin.
    std::string itemKey;
    /// The skin's model with its light.
    const marbo::Prefab* cubeTemplate = nullptr;

    /// Stores 1 under `itemKey`.
    void Open() const;
    /// True exactly when the int under `itemKey` is 1.
    bool IsOpen() const;
    /// True when the text stored under `currentKey` equals `itemKey`.
    bool IsSelected(std::string_view currentKey) const;
    /// Stores 1 under `itemKey` and `itemKey` under `currentKey`.
    void SelectAsCurrent(std::string_view currentKey) const;
    /// The template's root object name ("" without a template).
    std::string TemplateName() const;

    static void Describe(marbo::TypeBuilder<Cube>& t) {
        t.Field("description", &Cube::description)
            .Field("sprite", &Cube::sprite)
            .Field("price", &Cube::price)
            .Field("itemKey", &Cube::itemKey)
            .Field("cubeTemplate", &Cube::cubeTemplate);
    }
};

}  // namespace marbo::game
