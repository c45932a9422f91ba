#pragma once
#include <string>

#include "engine/core/asset.h"
#include "engine/core/type_builder.h"

namespace marbo::game {

/// One level of the catalogue. Its progress is not kept here but in the store under `levelKey` + a suffix
/// ("IsOpen", and the star flags of StarLevel); every read and write goes to the store at once.
class Level : public marbo::Asset {
    MARBO_ASSET(Level)
  public:
    /// Free text; nothing reads it.
    std::string description;
    /// Authored value; nothing reads it.
    int price = 0;
    /// Prefix of this level's store keys; unique among all levels (levels sharing it share their progress).
    std::string levelKey;
    /// Authoring link to the scene file; not used at run time.
    std::string levelScene;
    /// The scene that plays this level; loads and catalogue look-ups use it.
    std::string levelSceneName;

    /// True exactly when the int under `levelKey` + "IsOpen" is 1.
    bool IsOpen() const;
    /// Stores 1 under `levelKey` + "IsOpen". Nothing locks a level again.
    void Open() const;

    /// The fields of a level, for this type and the types derived from it.
    template <class T>
    static void DescribeLevelFields(marbo::TypeBuilder<T>& t) {
        t.template Field<std::string>("description", &Level::description)
            .template Field<int>("price", &Level::price)
            .template Field<std::string>("levelKey", &Level::levelKey)
            .template Field<std::string>("levelScene", &Level::levelScene)
            .template Field<std::string>("levelSceneName", &Level::levelSceneName);
    }
    static void Describe(marbo::TypeBuilder<Level>& t) { DescribeLevelFields(t); }
};

}  // namespace marbo::game
