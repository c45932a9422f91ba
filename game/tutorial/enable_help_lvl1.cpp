/*
 * Reads the saved flag once, in Start: the value 1 switches the object off and returns before any
 * timer starts, and any other value starts the coroutine that opens the panel.
 */
#include "game/tutorial/enable_help_lvl1.h"

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "game/save/save_keys.h"

namespace marbo::game {

MARBO_DEFINE_TYPE(EnableHelpLvl1)

void EnableHelpLvl1::Start() {
    if (SaveKeys::kIsPlayTutorial.Get() == 1) {
        gameObject().SetActive(false);
        return;
    }
    StartCoroutine(ShowHelp());
}

Coroutine EnableHelpLvl1::ShowHelp() {
    co_await WaitForSeconds{kDelay};
    if (GameObject* panel = help.Get()) panel->SetActive(true);
}

}  // namespace marbo::game
