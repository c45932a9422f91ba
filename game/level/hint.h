#pragma once
#include <string>

#include "engine/core/asset.h"
#include "engine/core/type_builder.h"

namespace marbo::game {

/// A hint that can be bought in a level: a picture or model of the solution and its price in diamonds.
/// Whether it has been bought lives in the store under `key` (1 = bought), read and written at once.
class Hint : public marbo::Asset {
    MARBO_ASSET(Hint)
  public:
    /// Template copied into the level's hint panel; may be null while the picture is not made yet.
    const marbo::Prefab* hintObject = nullptr;
    /// Price in diamonds.
    int price = 0;
    /// The store key of the bought flag; unique among all hints.
    std::string key;

    /// True exactly when the int stored under `key` is 1.
    bool IsOpen() const;
    /// Stores 1 under `key`.
    void Open() const;

    static void Describe(marbo::TypeBuilder<Hint>& t) {
        t.Field("hintObject", &Hint::hintObject).Field("price", &Hint::price).Field("key", &Hint::key);
    }
};

}  // namespace marbo::game
