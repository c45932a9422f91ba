/*
 * Picks one level in a single pass over the catalogue and loads its scene.
 */
#include "game/menus/placeholder_menu.h"

#include "engine/core/engine.h"
#include "game/core/level_group.h"
#include "game/core/star_level.h"

namespace marbo::game {

MARBO_DEFINE_TYPE(PlaceholderMenu)

void PlaceholderMenu::Play() {
    if (!levelGroup || levelGroup->levels.empty()) return;
    // The first entry is the fallback when no level is open.
    const StarLevel* pick = levelGroup->levels.front();
    for (const StarLevel* level : levelGroup->levels) {
        if (!level->IsOpen()) continue;
        pick = level;
        // With levels 1 to 3 open and just 1 won, the walk stops at 2.
        if (!level->IsGetFirstStar()) break;
    }
    Time::SetTimeScale(1);
    SceneManager::LoadScene(pick->levelSceneName);
}

}  // namespace marbo::game
