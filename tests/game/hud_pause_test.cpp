/*
 * Checks what opens the pause panel, what closes it, and how pausing, restarting and leaving a
 * level treat the time scale. The HUD object carries the buttomsCode component, which is wired to
 * three panels that start inactive with their animators off. Key, focus and system pause events
 * are queued through the fixture and take effect when a frame runs, so each test sends an event,
 * plays frames and then reads the panel and the clock. Other tests call the component's methods
 * directly, as buttons would.
 */
#include <string>

#include "game/hud/buttoms_code.h"
#include "game/hud/puse_menu.h"
#include "hud_test_fixture.h"

namespace marbo::game::test {
namespace {

class HudPauseTest : public HudTest {
  protected:
    void SetUp() override {
        HudTest::SetUp();
        buildHud = [] {
            GameObject* hud = GameObject::Create("Hud");
            buttomsCode* code = hud->AddComponent<buttomsCode>();
            GameObject* pause = Panel("PausePanel");
            // Added while the panel is inactive, so the level number is filled in by the time the
            // panel has been opened.
            pause->AddComponent<PuseMenu>()->levelNumberText = MakeText("LevelNumber");
            code->pauseMenu = pause;
            code->questionMenu = Panel("QuestionPanel");
            code->energyMenu = Panel("EnergyPanel");
        };
    }
    static buttomsCode* Code() { return GameObject::Find("Hud")->GetComponent<buttomsCode>(); }
    // Goes through the component's field, since Find cannot see the panel while it is closed.
    static GameObject* PausePanel() { return Code()->pauseMenu.Get(); }
    // Requires both halves: an open panel with running time, or stopped time without a panel, does
    // not count as paused.
    static bool Paused() { return PausePanel()->activeSelf() && Time::timeScale() == 0; }
    void Continue() {
        // Followed by a frame so that a trigger which is still active gets its chance to pause
        // again before the caller checks.
        PausePanel()->GetComponent<PuseMenu>()->ContinueLevel();
        Frames(1);
    }
};

// What opens the pause panel, by scene, run state and trigger.
struct PauseCase {
    const char* name;
    const char* scene;
    LevelStates::State state;
    // Selects the event that the test body sends; the two application events use opposite flags
    // for leaving the app.
    enum Trigger { BackKey, FocusLost, SystemPause } trigger;
    bool pauses;
};

// The endless scenes ignore the back key yet still pause when the app loses focus or is suspended.
// After a win or a loss the listed triggers leave the panel closed.
const PauseCase kPauseCases[] = {
    {"BackKeyWhilePlaying", "lvl1", LevelStates::State::Playing, PauseCase::BackKey, true},
    {"FocusLostWhilePlaying", "lvl1", LevelStates::State::Playing, PauseCase::FocusLost, true},
    {"SystemPauseWhilePlaying", "lvl2", LevelStates::State::Playing, PauseCase::SystemPause, true},
    {"BackKeyAfterWin", "lvl1", LevelStates::State::Win, PauseCase::BackKey, false},
    {"BackKeyAfterLose", "lvl1", LevelStates::State::Lose, PauseCase::BackKey, false},
    {"FocusLostAfterLose", "lvl1", LevelStates::State::Lose, PauseCase::FocusLost, false},
    {"BackKeyInEndlessRun", "infi", LevelStates::State::Playing, PauseCase::BackKey, false},
    {"BackKeyInArithmeticRun", "infi 2", LevelStates::State::Playing, PauseCase::BackKey, false},
    {"FocusLostInEndlessRun", "infi", LevelStates::State::Playing, PauseCase::FocusLost, true},
    {"SystemPauseInArithmeticRun", "infi 2", LevelStates::State::Playing, PauseCase::SystemPause, true},
};

class HudPauseTable : public HudPauseTest, public ::testing::WithParamInterface<PauseCase> {};

TEST_P(HudPauseTable, OpensThePausePanelOnlyWhereItShould) {
    const PauseCase& c = GetParam();
    Load(c.scene);
    // rfind with position 0 matches at the start alone, so it is a prefix test: "infi" and "infi
    // 2" give true, "lvl1" gives false.
    EXPECT_EQ(Code()->isInfinite, std::string(c.scene).rfind("infi", 0) == 0);
    // Set after Load, because loading builds a new LevelStates and would discard an earlier value.
    LevelStates::Instance->state = c.state;
    switch (c.trigger) {
        case PauseCase::BackKey:
            Key(KeyCode::Escape, true);
            break;
        case PauseCase::FocusLost:
            // For a focus event false means focus was lost, whereas the pause event below uses
            // true for entering the pause.
            AppState(InputEventKind::Focus, false);
            break;
        case PauseCase::SystemPause:
            AppState(InputEventKind::Pause, true);
            break;
    }
    Frames(3);
    EXPECT_EQ(PausePanel()->activeSelf(), c.pauses);
    EXPECT_EQ(Time::timeScale(), c.pauses ? 0.f : 1.f);
    // The panel is built with its animator off, so an enabled one proves that opening the panel
    // switched it on.
    EXPECT_EQ(PausePanel()->GetComponent<Animator>()->enabled(), c.pauses);
}

INSTANTIATE_TEST_SUITE_P(Triggers, HudPauseTable, ::testing::ValuesIn(kPauseCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(HudPauseTest, ContinueRestoresTimeAndAHeldBackKeyPausesAgain) {
    Load("lvl2");
    Key(KeyCode::Escape, true);
    Frames(2);
    ASSERT_TRUE(Paused());
    EXPECT_EQ(TextOf("LevelNumber"), "2");
    // The key must be released before continuing; while it is held, every frame would ask for a
    // pause again.
    Key(KeyCode::Escape, false);
    Frames(1);
    Continue();
    EXPECT_FALSE(PausePanel()->activeSelf());
    EXPECT_EQ(Time::timeScale(), 1.f);
    // Several idle frames show that the earlier key press leaves no trace behind.
    Frames(5);
    EXPECT_FALSE(PausePanel()->activeSelf());

    // Holding the key keeps calling Pause, which stays harmless.
    Key(KeyCode::Escape, true);
    Frames(10);
    EXPECT_TRUE(Paused());
}

TEST_F(HudPauseTest, LostFocusKeepsPausingUntilTheAppReturns) {
    Load("lvl1");
    AppState(InputEventKind::Focus, false);
    Frames(1);
    ASSERT_TRUE(Paused());
    // Continuing while the app is still in the background pauses again on the next frame.
    PausePanel()->GetComponent<PuseMenu>()->ContinueLevel();
    Frames(1);
    EXPECT_TRUE(Paused());

    AppState(InputEventKind::Focus, true);
    Frames(1);
    EXPECT_TRUE(Paused()) << "coming back does not continue by itself";
    Continue();
    Frames(5);
    EXPECT_FALSE(PausePanel()->activeSelf());
    EXPECT_EQ(Time::timeScale(), 1.f);

    // A system pause is cleared by the matching resume.
    AppState(InputEventKind::Pause, true);
    Frames(1);
    EXPECT_TRUE(Paused());
    // Without this event the app would still count as suspended and the continue below would be
    // undone.
    AppState(InputEventKind::Pause, false);
    Frames(1);
    Continue();
    Frames(3);
    EXPECT_FALSE(PausePanel()->activeSelf());
}

TEST_F(HudPauseTest, QuestionAndEnergyPanels) {
    Load("lvl1");
    Code()->questionMenuOpen();
    GameObject* question = Code()->questionMenu.Get();
    EXPECT_TRUE(question->activeSelf());
    EXPECT_TRUE(question->GetComponent<Animator>()->enabled());
    EXPECT_EQ(Time::timeScale(), 0.f);

    GameObject* energy = Code()->energyMenu.Get();
    Code()->GoToEnergyMenu(true);
    EXPECT_TRUE(energy->activeSelf());
    EXPECT_TRUE(energy->GetComponent<Animator>()->enabled());
    Code()->GoToEnergyMenu(false);
    EXPECT_FALSE(energy->activeSelf());
}

TEST_F(HudPauseTest, PaidRestartReloadsTheSceneInNormalTimeAndSpendsEnergy) {
    Load("lvl2");
    int energyChanges = 0;
    ResourceManager::Instance->onEnergyChange.AddListener([&] { ++energyChanges; });
    // The stored 3 is less than the 20 passed to RestartLevel, and the restart still goes through
    // with GetEnergy answering kUnlimitedEnergy.
    PlayerPrefs::SetInt("Energy", 3);
    // A handle turns false once its object is destroyed, which lets the test see that the run was
    // replaced and not just reset.
    const Handle<LevelStates> oldRun = LevelStates::Instance;
    LevelStates::Instance->numberOfPlayerMoves = 7;
    Code()->Pause();
    ASSERT_EQ(Time::timeScale(), 0.f);

    Code()->RestartLevel(20);
    EXPECT_EQ(energyChanges, 1);
    EXPECT_EQ(ResourceManager::Instance->GetEnergy(), ResourceManager::kUnlimitedEnergy);
    EXPECT_EQ(Time::timeScale(), 1.f);
    // Read after RestartLevel and before the frame, so the count grows by one only if the rebuild
    // happens during that frame.
    const int builds = levelBuilds;
    Frames(1);
    EXPECT_EQ(levelBuilds, builds + 1);
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "lvl2");
    EXPECT_FALSE(oldRun) << "the old run is gone";
    // A new run starts from 0, where the old one had been set to 7.
    EXPECT_EQ(LevelStates::Instance->NumberOfPlayerMoves(), 0);
    EXPECT_FALSE(PausePanel()->activeSelf());
}

TEST_F(HudPauseTest, BackToMainMenuRestoresTime) {
    Load("lvl3");
    Code()->Pause();
    Code()->backToMainMenu();
    EXPECT_EQ(Time::timeScale(), 1.f);
    Frames(1);
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Start");
}

}  // namespace
}  // namespace marbo::game::test
