// The game played by the keyboard alone: the main menu, the shop, the season page and the map, a level
// hopped to its win by the hop keys, and the win panel back to the menu. Every press is a key event; the
// test only looks at the screen to choose which arrow a player would press next.
#include <gtest/gtest.h>

#include <string>

#include "engine/input/input_script.h"
#include "engine/store/player_prefs.h"
#include "engine/time/time.h"
#include "game/level/level_group.h"
#include "game/level/star_level.h"
#include "game/play/solution_runner.h"
#include "game/save/save_keys.h"
#include "tests/support/key_walk_test.h"

namespace marbo::game::test {
namespace {

class KeyboardWalkTest : public KeyWalkTest {
  protected:
    /// The recorded solution's swipes as the hop keys (E, Q, C, Z), from the current frame on.
    void HopTheSolution(const std::string& scene) {
        const InputScript script = LoadInputScript(SolutionFile(MARBO_CONTENT_DIR, scene));
        ASSERT_TRUE(script.ok()) << script.error;
        const KeyCode keys[] = {KeyCode::E, KeyCode::Q, KeyCode::C, KeyCode::Z};
        const int64_t now = Time::frameCount();
        for (const ScriptedEvent& e : script.events) {
            ASSERT_EQ(e.event.kind, InputEventKind::Swipe) << "a level with no taps in its solution";
            const KeyCode key = keys[static_cast<int>(e.event.diagonal)];
            source->Add(e.frame + now, InputEvent::Key(InputEventKind::KeyDown, key));
            source->Add(e.frame + now + 1, InputEvent::Key(InputEventKind::KeyUp, key));
        }
    }
};

TEST_F(KeyboardWalkTest, MenusShopMapALevelAndItsWinPanelByKeysAlone) {
    const LevelGroup* group = Content::Get().Find<LevelGroup>("LevelGroup");
    ASSERT_NE(group, nullptr);
    const StarLevel* second = group->At(1);
    ASSERT_NE(second, nullptr);
    PlayerPrefs::SetInt("IsFirstRunOfGame", 0);
    SaveKeys::kIsPlayTutorial.Set(1);
    PlayerPrefs::SetInt(second->levelKey + std::string(SaveKeys::kIsOpenSuffix), 1);
    ASSERT_TRUE(engine.LoadSceneNow("Start"));
    Frames(3);

    // The shop and back.
    ASSERT_TRUE(Press("ShopButton")) << "focus stuck on " << Focused();
    EXPECT_TRUE(Shown("shop"));
    EXPECT_FALSE(Shown("page0"));
    Tap(KeyCode::DownArrow);
    EXPECT_TRUE(GameObject::Find(Focused())->activeInHierarchy()) << "the focus went into the shop";
    Tap(KeyCode::Escape);
    Frames(2);
    EXPECT_TRUE(Shown("page0"));
    EXPECT_FALSE(Shown("shop"));

    // Play, the season, the map and the second level.
    ASSERT_TRUE(Press("PlayButton")) << "focus stuck on " << Focused();
    ASSERT_TRUE(Press("Season1Button")) << "focus stuck on " << Focused();
    ASSERT_TRUE(Press(second->name)) << "focus stuck on " << Focused();
    ASSERT_TRUE(FramesUntilScene(second->levelSceneName, 10));
    Frames(2);

    HopTheSolution(second->levelSceneName);
    for (int i = 0; i < 60 * 40 && !second->IsGetFirstStar(); ++i) Frames(1);
    ASSERT_TRUE(second->IsGetFirstStar()) << "the level was not won by the hop keys";
    Frames(240);
    ASSERT_TRUE(Shown("WinMenuButton"));
    ASSERT_TRUE(Press("WinMenuButton")) << "focus stuck on " << Focused();
    ASSERT_TRUE(FramesUntilScene("Start", 10));
}

}  // namespace
}  // namespace marbo::game::test
