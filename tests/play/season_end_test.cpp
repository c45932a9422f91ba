// The season's last board is no catalogue level: its recorded solution walks the cube onto the season-end
// trigger, which returns to the main menu without a win, at the recorded timing and at a slow pace.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/content/content.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/input/input_script.h"
#include "engine/runtime/runtime.h"
#include "engine/store/player_prefs.h"
#include "game/game_setup.h"
#include "game/level/level_states.h"
#include "game/play/solution_paces.h"
#include "game/play/solution_runner.h"
#include "tests/support/frames.h"

namespace marbo::game::test {
namespace {

using marbo::test::kFrame;

TEST(SeasonEnd, TheLastBoardReturnsToTheMenuWithoutAWin) {
    Log::SetQuiet(true);
    RegisterEngineTypes();
    RegisterGameTypes();
    for (const std::string& p : LoadContent(MARBO_CONTENT_DIR)) ADD_FAILURE() << p;
    const InputScript script = LoadInputScript(SolutionFile(MARBO_CONTENT_DIR, "lvl31"));
    ASSERT_TRUE(script.ok()) << script.error;
    for (float pace : {0.f, 1.f}) {
        SCOPED_TRACE("pace " + std::to_string(pace));
        PlayerPrefs::InstallFreshMemoryStore();
        Engine engine;
        RuntimeOptions options;
        options.headless = true;
        options.contentDir = MARBO_CONTENT_DIR;
        options.seed = 1;
        options.inputEvents = pace > 0 ? RespaceSwipes(script.events, pace, kFrame) : script.events;
        ASSERT_EQ(InstallRuntime(engine, options), "");
        Content::Get().RegisterScenes(engine);
        ASSERT_TRUE(engine.LoadSceneNow("lvl31"));
        bool won = false;
        std::string scene = "lvl31";
        for (int frame = 0; frame < 1800 && scene == "lvl31"; ++frame) {
            engine.Frame(kFrame);
            won = won || (LevelStates::Instance && LevelStates::Instance->state == LevelStates::State::Win);
            scene = SceneManager::GetActiveScene().name();
        }
        EXPECT_TRUE(scene == "Start" || scene == "start") << scene;
        EXPECT_FALSE(won);
    }
}

}  // namespace
}  // namespace marbo::game::test
