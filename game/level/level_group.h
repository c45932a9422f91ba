#pragma once
#include <string_view>
#include <vector>

#include "game/level/star_level.h"

namespace marbo::game {

/// The level catalogue: every level in play order. A level's index here is its identity at run time (the map
/// shows index + 1). Every entry is a StarLevel.
class LevelGroup : public marbo::Asset {
    MARBO_ASSET(LevelGroup)
  public:
    /// All levels in play order; index 0 is the first level.
    std::vector<const StarLevel*> levels;

    /// The first entry whose `levelSceneName` equals `sceneName` exactly (case-sensitive); nullptr when none.
    const StarLevel* GetLevelData(std::string_view sceneName) const;
    /// The index of the first entry that is this very asset; -1 when it is not listed (or null).
    int GetLevelIndex(const Level* level) const;
    /// The number of entries.
    int Count() const { return static_cast<int>(levels.size()); }
    /// The entry at `index`, or nullptr when out of range.
    const StarLevel* At(int index) const;
    /// Opens the levels after the one at `levelIndex`, as winning and skipping do: open the next entry; while
    /// the entry just opened already holds a star, open the one after it; stop after the first entry without
    /// stars or at the end of the list. Nothing for a negative index.
    void OpenFollowingLevels(int levelIndex) const;

    static void Describe(marbo::TypeBuilder<LevelGroup>& t) { t.Field("levels", &LevelGroup::levels); }
};

}  // namespace marbo::game
