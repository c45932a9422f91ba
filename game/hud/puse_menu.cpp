/*
 * Writes the level number as the catalogue index plus one, so index 0 shows as 1, and on continue
 * sets the time scale back to 1 before deactivating the panel.
 */
#include "game/hud/puse_menu.h"

#include <string>

#include "engine/core/game_object.h"
#include "engine/text/shown_number.h"
#include "engine/time/time.h"
#include "game/level/level_manager.h"

namespace marbo::game {

MARBO_DEFINE_TYPE(PuseMenu)

void PuseMenu::Start() {
    Text* text = levelNumberText.Get();
    if (text && LevelManager::Instance) text->text = ShownNumber(LevelManager::Instance->levelIndex + 1);
}

void PuseMenu::ContinueLevel() {
    Time::SetTimeScale(1);
    gameObject().SetActive(false);
}

}  // namespace marbo::game
