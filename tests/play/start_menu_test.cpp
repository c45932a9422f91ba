// A level's ways back to the main menu arrive there, by either spelling of its name.
#include <gtest/gtest.h>

#include "engine/content/content.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/runtime/runtime.h"
#include "engine/store/player_prefs.h"
#include "engine/ui/ui_test_driver.h"
#include "game/game_setup.h"
#include "game/level/level_group.h"
#include "game/level/level_manager.h"
#include "game/level/star_level.h"
#include "tests/support/shipped_game_test.h"

namespace marbo::game::test {
namespace {

using StartMenuTest = ShippedGameTest;

TEST_F(StartMenuTest, LeavingALevelReachesTheMenuByEitherName) {
    for (const char* how : {"exit", "finish"}) {
        ASSERT_TRUE(engine.LoadSceneNow("lvl2"));
        Frames(2);
        if (std::string(how) == "exit") LevelManager::Instance->ExitLevel();
        else SceneManager::LoadScene("start");  // the finish without a win panel asks for "start"
        Frames(2);
        EXPECT_EQ(Active(), "Start") << how;
    }
}

}  // namespace
}  // namespace marbo::game::test
