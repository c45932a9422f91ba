// A fresh install played through the menus headless, driving the widgets by name: the splash opens the
// language picker, the guided first level is played through to the main menu with its first-run grant
// whole, the menu tutorial is read, the map starts level 1 again as an ordinary board, its recorded
// solution wins it, and back on the map level 2 is open and level 1 shows its stars.
#include <gtest/gtest.h>

#include "engine/content/content.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/input/input_script.h"
#include "engine/input/input_system.h"
#include "engine/input/scripted_input_source.h"
#include "engine/runtime/runtime.h"
#include "engine/store/player_prefs.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_test_driver.h"
#include "game/game_setup.h"
#include "game/level/level_group.h"
#include "game/level/star_level.h"
#include "game/menus/star_level_item_label.h"
#include "game/play/solution_runner.h"
#include "game/save/resource_manager.h"
#include "game/save/save_keys.h"
#include "tests/support/shipped_game_test.h"

namespace marbo::game::test {
namespace {

class MenuFlowTest : public ShippedGameTest {
  protected:
    bool FramesUntilScene(const std::string& scene, int limit) {
        for (int i = 0; i < limit && Active() != scene; ++i) Frames(1);
        return Active() == scene;
    }
    // Plays the recorded solution from now on: the script's frames count from the current frame.
    void PlaySolution(const std::string& scene) {
        InputScript script = LoadInputScript(SolutionFile(MARBO_CONTENT_DIR, scene));
        ASSERT_TRUE(script.ok()) << script.error;
        const int64_t now = Time::frameCount();
        for (ScriptedEvent& e : script.events) e.frame += now;
        InputSystem::Current()->SetSource(std::make_unique<ScriptedInputSource>(script.events));
    }
    static float Alpha(const Handle<Image>& image) { return image.Get() ? image->color.a : -1.f; }
};

TEST_F(MenuFlowTest, FreshInstallReachesTheMenuAndWinningLevelOneOpensLevelTwoOnTheMap) {
    const LevelGroup* group = Content::Get().Find<LevelGroup>("LevelGroup");
    ASSERT_NE(group, nullptr);
    ASSERT_EQ(engine.buildOrder().front(), "Splash");
    ASSERT_TRUE(engine.LoadSceneNow(engine.buildOrder().front()));

    // The splash stays until its intro has played, then a fresh install picks its language and the
    // tutorial level opens.
    Frames(30);
    EXPECT_EQ(Active(), "Splash");
    ASSERT_TRUE(FramesUntilScene("LanguageSelect", 120));
    Frames(60);
    ASSERT_TRUE(ui::Press("EnglishButton"));
    ASSERT_TRUE(FramesUntilScene("lvl1", 120));
    EXPECT_EQ(SaveKeys::kLanguage.Get(), "EN");

    // The guided level, played through its pages by its recorded taps and swipes, returns to the main
    // menu without paying; the menu's first run then grants the start in full.
    PlaySolution("lvl1");
    ASSERT_TRUE(FramesUntilScene("Start", 60 * 40)) << "the guided level did not return to the menu";
    EXPECT_FALSE(group->At(0)->IsGetFirstStar()) << "the guided level stores no stars";
    Frames(5);
    EXPECT_EQ(SaveKeys::kIsPlayTutorial.Get(), 1);
    EXPECT_EQ(SaveKeys::kIsFirstRunOfGame.Get(), 0);
    ASSERT_NE(ResourceManager::Instance, nullptr);
    EXPECT_EQ(ResourceManager::Instance->GetDiamond(), 20);
    EXPECT_TRUE(group->At(0)->IsOpen());

    // The menu tutorial turns its pages, each held back 2 s; its last control comes 1.5 s after the last
    // page and closes it.
    GameObject* tutorial = GameObject::Find("MenuTutorial");
    ASSERT_NE(tutorial, nullptr);
    EXPECT_TRUE(tutorial->activeSelf());
    for (int page = 0; page < 5; ++page) {
        if (page > 0) Seconds(2.1f);
        ASSERT_TRUE(ui::Press("MenuTutorialNext" + std::to_string(page))) << page;
    }
    Seconds(1.4f);
    EXPECT_FALSE(ui::Press("MenuTutorialDone")) << "not before 1.5 s have passed";
    Seconds(0.7f);
    ASSERT_TRUE(ui::Press("MenuTutorialDone"));
    EXPECT_FALSE(GameObject::Find("MenuTutorialPage5")) << "the last page closes";

    // Main page -> season page -> map -> level 1.
    ASSERT_TRUE(ui::Press("PlayButton"));
    ASSERT_TRUE(ui::Press("Season1Button"));
    Frames(2);
    ASSERT_TRUE(ui::Press("Level 1"));
    ASSERT_TRUE(FramesUntilScene("lvl1", 5));
    Frames(2);
    PlaySolution("lvl1");
    for (int i = 0; i < 60 * 60 && !group->At(0)->IsGetFirstStar(); ++i) Frames(1);
    ASSERT_TRUE(group->At(0)->IsGetFirstStar()) << "level 1 was not won";
    Frames(240);

    ASSERT_TRUE(ui::Press("WinMenuButton"));
    ASSERT_TRUE(FramesUntilScene("Start", 5));
    Frames(3);
    ASSERT_TRUE(ui::Press("PlayButton"));
    ASSERT_TRUE(ui::Press("Season1Button"));
    Frames(2);

    GameObject* second = GameObject::Find("Level 2");
    ASSERT_NE(second, nullptr);
    StarLevelItemLabel* label2 = second->GetComponent<StarLevelItemLabel>();
    ASSERT_NE(label2, nullptr);
    EXPECT_FALSE(label2->lockImage->gameObject().activeSelf());
    EXPECT_EQ(label2->levelNumberText->text, "2");
    StarLevelItemLabel* label1 = GameObject::Find("Level 1")->GetComponent<StarLevelItemLabel>();
    for (int star = 0; star < 3; ++star) EXPECT_FLOAT_EQ(Alpha(label1->starsImage[star]), 1.f) << star;
    EXPECT_TRUE(GameObject::Find("Level 3")
                    ->GetComponent<StarLevelItemLabel>()
                    ->lockImage->gameObject()
                    .activeSelf());

    // Level 2 starts from its map button too.
    ASSERT_TRUE(ui::Press("Level 2"));
    EXPECT_TRUE(FramesUntilScene("lvl2", 5));

    // Once the first run has happened the splash opens the main menu.
    ASSERT_TRUE(engine.LoadSceneNow("Splash"));
    EXPECT_TRUE(FramesUntilScene("Start", 200));
}

}  // namespace
}  // namespace marbo::game::test
