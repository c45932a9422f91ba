/*
 * Gives the game fixtures known types and clears mute, volume and rank state that an earlier test
 * in the process may have left.
 */
#include "tests/support/game_test.h"

#include "engine/runtime/runtime.h"
#include "game/game_setup.h"
#include "game/menus/load_scene_button.h"
#include "game/menus/setting.h"

namespace marbo::game::test {

void RegisterAllTypes() {
    // A static's initialiser runs on the first call only.
    static const bool registered = [] {
        RegisterEngineTypes();
        RegisterGameTypes();
        return true;
    }();
    (void)registered;
}

void ResetGameStatics() {
    Setting::isMute = false;
    Setting::LastVolume = 0.f;
    LoadSceneButton::goRank = false;
}

}  // namespace marbo::game::test
