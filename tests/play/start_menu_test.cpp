// A level's ways back to the main menu arrive there, by either spelling of its name.
#include <gtest/gtest.h>

#include "engine/content/content.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/platform/runtime.h"
#include "engine/store/player_prefs.h"
#include "engine/ui/ui_test_driver.h"
#include "game/core/level_group.h"
#include "game/core/level_manager.h"
#include "game/core/star_level.h"
#include "game/game_setup.h"

namespace marbo::game::test {
namespace {

class StartMenuTest : public ::testing::Test {
  protected:
    void SetUp() override {
        static const bool loaded = [] {
            Log::SetQuiet(true);
            RegisterEngineTypes();
            RegisterGameTypes();
            return LoadContent(MARBO_CONTENT_DIR).empty();
        }();
        ASSERT_TRUE(loaded);
        PlayerPrefs::InstallFreshMemoryStore();
        RuntimeOptions options;
        options.headless = true;
        options.contentDir = MARBO_CONTENT_DIR;
        ASSERT_EQ(InstallRuntime(engine, options), "");
        Content::Get().RegisterScenes(engine);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.Frame(1.f / 60);
    }
    std::string Active() { return engine.world().activeScene().name(); }
    Engine engine;
};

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
