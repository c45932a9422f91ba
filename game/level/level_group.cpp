#include "game/level/level_group.h"

namespace marbo::game {

MARBO_DEFINE_TYPE(LevelGroup)

const StarLevel* LevelGroup::GetLevelData(std::string_view sceneName) const {
    for (const StarLevel* level : levels)
        if (level && level->levelSceneName == sceneName) return level;
    return nullptr;
}

int LevelGroup::GetLevelIndex(const Level* level) const {
    if (!level) return -1;
    for (size_t i = 0; i < levels.size(); ++i)
        if (levels[i] == level) return static_cast<int>(i);
    return -1;
}

const StarLevel* LevelGroup::At(int index) const {
    if (index < 0 || index >= Count()) return nullptr;
    return levels[static_cast<size_t>(index)];
}

void LevelGroup::OpenFollowingLevels(int levelIndex) const {
    // A level that is not in the catalogue has no followers; starting at -1 would open the first entry.
    if (levelIndex < 0) return;
    for (int k = levelIndex + 1; k < Count(); ++k) {
        const StarLevel* level = At(k);
        if (!level) break;
        level->Open();
        if (!level->HasAnyStar()) break;
    }
}

}  // namespace marbo::game
