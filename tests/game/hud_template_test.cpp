// The level HUD template as level scenes use it: a scene file instances "LevelHud" and wires the level
// manager's panels to it; the player drives it by tapping its buttons.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/anim/animator.h"
#include "engine/anim/animator_service.h"
#include "engine/content/content.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/input/input_system.h"
#include "engine/input/scripted_input_source.h"
#include "engine/runtime/runtime.h"
#include "engine/store/player_prefs.h"
#include "engine/time/time.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_system.h"
#include "engine/ui/ui_test_driver.h"
#include "game/game_setup.h"
#include "game/hud/hint_menu.h"
#include "game/level/level_manager.h"
#include "game/level/level_states.h"
#include "game/level/star_level.h"
#include "game/save/resource_manager.h"
#include "tests/support/game_test.h"
#include "tests/support/temp_content_dir.h"

namespace marbo::game::test {
namespace {

// A level scene as the level files write it: the wallet, the run object wired to the HUD's panels, the HUD.
constexpr const char* kLevelScene = R"({"objects": [
  {"name": "Wallet", "components": [{"type": "ResourceManager"}]},
  {"name": "LevelRun", "components": [
    {"type": "LevelStates"},
    {"type": "LevelManager", "levelGroup": "LevelGroup", "winMenuManager": "LevelHud/WinPanel",
     "winPanel": "LevelHud/WinPanel", "losePanel": "LevelHud/LosePanel"}]},
  {"prefab": "LevelHud"}
]})";

using LevelHudContentTest = GameTest;

// Loads the shipped content and reports every problem as its own failure, so one run lists them
// all instead of stopping at the first.
TEST_F(LevelHudContentTest, ContentCheckPasses) {
    std::vector<std::string> problems = LoadContent(MARBO_CONTENT_DIR);
    for (const std::string& p : Content::Get().CheckScenes()) problems.push_back(p);
    for (const std::string& p : problems) ADD_FAILURE() << p;
    EXPECT_NE(Content::Get().FindPrefab("LevelHud"), nullptr);
    // The content store is shared by the whole process, so it is emptied for the tests that load
    // their own directory.
    Content::Get().Clear();
}

// Builds a temporary content directory from shipped HUD files and small scene files, then runs the
// engine on it. Loading the content has to come after the last file is written and before the
// scenes are registered.
class LevelHudTest : public marbo::game::test::GameTest {
  protected:
    void SetUp() override {
        GameTest::SetUp();
        for (const char* file :
             {"prefabs/LevelHud.json", "assets/ui/panel_pop.json", "assets/levels/level_group.json"})
            dir.CopyShipped(file);
        // The catalogue's hints name their pictures.
        dir.CopyShipped("prefabs/Hints");
        // The three levels share one scene text, so what differs between them comes from the scene
        // name and the catalogue entry.
        for (const char* scene : {"lvl1", "lvl2", "lvl3"})
            dir.Write(std::string("scenes/") + scene + ".json", kLevelScene);
        dir.Write("scenes/Start.json", R"({"objects": [{"name": "Menu"}]})");
        dir.Write("build.json", R"({"scenes": ["Start", "lvl1", "lvl2", "lvl3"]})");
        const std::vector<std::string> problems = Content::Get().Load(dir.path());
        for (const std::string& p : problems) ADD_FAILURE() << p;

        engine = std::make_unique<Engine>();
        InstallInput(*engine, std::make_unique<ScriptedInputSource>());
        InstallUi(*engine);
        InstallAnimators(*engine);
        Content::Get().RegisterScenes(*engine);
    }
    void TearDown() override {
        // The engine goes first, because its scenes were registered from the content that is
        // cleared next.
        engine.reset();
        Content::Get().Clear();
        GameTest::TearDown();
    }
    void Load(const char* scene) {
        // A failed assertion leaves just this helper, so the calling test carries on and may
        // report further failures.
        ASSERT_TRUE(engine->LoadSceneNow(scene));
        engine->Frame(kFrame);
    }
    static void Press(const char* button) {
        // Presses by object name and adds the driver's own error text to the failure, which tells
        // why a button could not be used.
        const ui::DriverResult r = ui::Press(button);
        ASSERT_TRUE(r.ok) << button << ": " << r.error;
    }
    // The move limit of lvl2 as the catalogue sets it.
    static std::string Lvl2Limit() {
        // Read from the catalogue and not written out, so changing the level's limit does not
        // break the tests.
        return std::to_string(Content::Get().Find<StarLevel>("Level 2")->maximumPlayerMoveToGetChallege);
    }
    static bool Shown(const char* name) { return GameObject::Find(name) != nullptr; }
    static std::string TextOf(const char* name) {
        GameObject* o = GameObject::Find(name);
        // The marker covers a missing or inactive object and one without a Text, which keeps these
        // cases apart from a text that is empty.
        return o && o->GetComponent<Text>() ? o->GetComponent<Text>()->text : "<not shown>";
    }

    // Declared before the engine, so the directory is removed after the engine is destroyed.
    marbo::test::TempContentDir dir{"hud"};
    std::unique_ptr<Engine> engine;
};

TEST_F(LevelHudTest, PauseContinueAndTheMoveDisplay) {
    Load("lvl2");
    Frames(30);
    EXPECT_EQ(TextOf("MoveText"), "0");
    EXPECT_EQ(TextOf("LimitText"), Lvl2Limit());
    // The display follows at once, with no frame between the move and the check below.
    LevelStates::Instance->PlayerMoved();
    EXPECT_EQ(TextOf("MoveText"), "1");

    Press("PauseButton");
    EXPECT_TRUE(Shown("PausePanel"));
    EXPECT_EQ(Time::timeScale(), 0.f);
    EXPECT_EQ(TextOf("LevelNumberText"), "2");
    // The panel pops open in real time while game time stands still.
    Transform* window = GameObject::Find("PausePanel")->transform().Find("Window");
    ASSERT_NE(window, nullptr);
    // Measured right after the press, when the pop has begun but not finished.
    EXPECT_LT(window->localScale.x, 1.f);
    // The time scale is still 0 during these frames, so an animator running on game time would
    // leave the window small.
    Frames(30);
    EXPECT_NEAR(window->localScale.x, 1.f, 1e-4f);

    Press("ContinueButton");
    EXPECT_FALSE(Shown("PausePanel"));
    EXPECT_EQ(Time::timeScale(), 1.f);
}

TEST_F(LevelHudTest, QuestionPanelSellsTheHintAndTellsWhenDiamondsAreShort) {
    Load("lvl2");
    Press("QuestionButton");
    EXPECT_EQ(Time::timeScale(), 0.f);
    EXPECT_EQ(TextOf("HintPriceText"), "5");
    // No diamonds have been given yet, so the price of 5 cannot be paid and the offer must remain.
    Press("BuyHintButton");
    EXPECT_TRUE(Shown("NeedDiamondPanel"));
    EXPECT_TRUE(Shown("BuyHintOffer"));
    Press("NeedDiamondOkButton");
    EXPECT_FALSE(Shown("NeedDiamondPanel"));

    // 7 diamonds cover the price of 5 and leave the 2 checked below.
    ResourceManager::Instance->AddDiamond(7);
    Press("BuyHintButton");
    EXPECT_FALSE(Shown("BuyHintOffer"));
    EXPECT_TRUE(Shown("HintHolder"));
    EXPECT_EQ(ResourceManager::Instance->GetDiamond(), 2);

    Press("CloseQuestionButton");
    EXPECT_FALSE(Shown("QuestionPanel"));
    EXPECT_EQ(Time::timeScale(), 1.f);

    Press("EnergyButton");
    EXPECT_TRUE(Shown("EnergyPanel"));
    Press("CloseEnergyButton");
    EXPECT_FALSE(Shown("EnergyPanel"));
}

TEST_F(LevelHudTest, HintBoughtEarlierIsReadyBeforeTheQuestionPanelOpens) {
    PlayerPrefs::SetInt("lvl1Hint", 1);
    Load("lvl1");
    // Found without asking for inactive objects, so the menu sits on an active object even while
    // the question panel is closed.
    const HintMenu* menu = GameObject::FindObjectOfType<HintMenu>();
    ASSERT_NE(menu, nullptr);
    // activeSelf reads the holder's own flag, whatever the state of its parents, and so works
    // before the panel opens.
    EXPECT_TRUE(menu->hintTransform->activeSelf());
    EXPECT_FALSE(menu->buyHintMenu->activeSelf());
    Press("QuestionButton");
    EXPECT_TRUE(Shown("HintHolder"));
    EXPECT_FALSE(Shown("BuyHintOffer"));
}

TEST_F(LevelHudTest, SkipButtonLoadsTheNextLevelInNormalTime) {
    PlayerPrefs::SetInt("Diamond", 40);
    Load("lvl1");
    // Opening this panel stops time, which gives the later check for a time scale of 1 its
    // meaning.
    Press("QuestionButton");
    Press("SkipButton");
    Frames(1);
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "lvl2");
    EXPECT_EQ(Time::timeScale(), 1.f);
    // The skip takes 25 of the 40 diamonds.
    EXPECT_EQ(ResourceManager::Instance->GetDiamond(), 15);
    // The next level of lvl2 is still locked, so its question panel offers the skip again.
    Press("QuestionButton");
    EXPECT_TRUE(Shown("SkipButton"));
}

TEST_F(LevelHudTest, WinPanelShowsTheResultAndStarsOneByOne) {
    Load("lvl2");
    // Won without a move or a collected diamond, hence the zeros in the result texts and both star
    // markers.
    LevelManager::Instance->WinLevel();
    EXPECT_TRUE(Shown("WinPanel"));
    EXPECT_EQ(TextOf("MovesResultText"), Lvl2Limit() + " / 0");
    EXPECT_EQ(TextOf("DiamondsResultText"), "0 / 0");
    EXPECT_EQ(TextOf("PaidText"), "+ 0");
    EXPECT_TRUE(Shown("MovesStarMarker"));
    EXPECT_TRUE(Shown("DiamondsStarMarker"));
    // -1 stands for not seen yet, so the loop keeps the first frame in which each star appears and
    // ignores later ones.
    int shownAt[3] = {-1, -1, -1};
    // Counts from 1, so the number is the frames played since the win. The last star is due at
    // 126, and 150 leaves room for a late one.
    for (int frame = 1; frame <= 150; ++frame) {
        engine->Frame(kFrame);
        for (int i = 0; i < 3; ++i)
            if (shownAt[i] < 0 && Shown(("Star" + std::to_string(i + 1)).c_str())) shownAt[i] = frame;
    }
    // The stars come 42 frames apart, at 42, 84 and 126; the tolerance of one frame absorbs
    // rounding in the summed frame times.
    EXPECT_NEAR(shownAt[0], 42, 1);
    EXPECT_NEAR(shownAt[1], 84, 1);
    EXPECT_NEAR(shownAt[2], 126, 1);

    Press("NextLevelButton");
    Frames(1);
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "lvl3");
}

TEST_F(LevelHudTest, LosePanelRestartsAndTheBackKeyStaysQuiet) {
    Load("lvl1");
    LevelManager::Instance->LoseLevel();
    EXPECT_TRUE(Shown("LosePanel"));
    // The input system owns the source given to it in SetUp, so the test fetches it back and casts
    // it to the scripted type.
    auto* source = dynamic_cast<ScriptedInputSource*>(InputSystem::Current()->source());
    source->Add(0, InputEvent::Key(InputEventKind::KeyDown, KeyCode::Escape));
    // The key is still down in both frames, so the panel stays closed for a held key as well as
    // for the first press.
    Frames(2);
    EXPECT_FALSE(Shown("PausePanel"));
    // Queued here and delivered by the next frame, so the restarted level does not begin with the
    // key held.
    source->Add(0, InputEvent::Key(InputEventKind::KeyUp, KeyCode::Escape));

    const Handle<LevelStates> oldRun = LevelStates::Instance;
    Press("LoseRestartButton");
    Frames(1);
    // The scene name is the same before and after a restart, so the dead handle is what proves
    // that the level was rebuilt.
    EXPECT_FALSE(oldRun);
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "lvl1");
    EXPECT_EQ(Time::timeScale(), 1.f);
    EXPECT_FALSE(Shown("LosePanel"));
}

TEST_F(LevelHudTest, PausePanelLeadsBackToTheMenu) {
    Load("lvl3");
    Press("PauseButton");
    // Pressed while the pause holds time at 0, so leaving the level has to restore it.
    Press("MenuButton");
    Frames(1);
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Start");
    EXPECT_EQ(Time::timeScale(), 1.f);
}

}  // namespace
}  // namespace marbo::game::test
