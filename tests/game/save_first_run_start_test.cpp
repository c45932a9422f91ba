#include <string>

#include "engine/store/key_value_store.h"
#include "save_first_run_fixture.h"
#include "tests/support/commit_counter.h"

using namespace marbo;
using namespace marbo::game;
using namespace marbo::game::test;

namespace {

TEST_F(FirstRunTest, AFreshInstallGetsTheStartingGrantsTheFirstLevelAndTheMenuTutorial) {
    ASSERT_TRUE(engine->LoadSceneNow("Start"));
    engine->Frame(kMenuFrame);  // shorter than a physics step: the step still waits
    EXPECT_FALSE(PlayerPrefs::HasKey("IsPlayTutorial"));
    EXPECT_NE(GameObject::Find("FirstRun"), nullptr);
    for (int i = 0; i < 5; ++i) engine->Frame(kMenuFrame);

    EXPECT_EQ(Int("IsPlayTutorial"), 1);
    EXPECT_EQ(Int("IsFirstRunOfGame"), 0);
    EXPECT_EQ(Int("Diamond"), 20);
    EXPECT_EQ(Int("Energy"), 2147483647);
    EXPECT_TRUE(levels[0]->IsOpen());
    EXPECT_FALSE(levels[1]->IsOpen());
    EXPECT_TRUE(tutorial.Get()->activeSelf());
    EXPECT_EQ(GameObject::Find("FirstRun"), nullptr);
    EXPECT_EQ(PlayerPrefs::GetString("PreviousVersionInstalled"), Application::version());
    EXPECT_TRUE(Log::Contains(
        LogLevel::Info, "previousVersionInstalled : null , VersionInstalled : " + Application::version()));
    EXPECT_TRUE(Log::Contains(LogLevel::Info, "Update v1.05 Initialized"));

    // The conversion found nothing to convert: no star and no skin flag was written.
    for (const auto& level : levels)
        for (const char* suffix : {"IsGetFirstStar", "IsGetSecondStar", "IsGetThirdStar"})
            EXPECT_FALSE(PlayerPrefs::HasKey(level->levelKey + suffix)) << level->levelKey << suffix;
    for (const auto& skin : skins) EXPECT_FALSE(PlayerPrefs::HasKey(skin->itemKey)) << skin->itemKey;
    // The energy grant went through the wallet, which switched the bonus timer off.
    EXPECT_FALSE(PeriodicEnergyBonus::Instance->TimerEnable());
}

TEST_F(FirstRunTest, TheFirstRunsGrantsReachTheStoreInOneCommit) {
    marbo::test::CommitCounter counter;
    KeyValueStore::OpenResult store = KeyValueStore::OpenInMemory();
    ASSERT_TRUE(store);
    PlayerPrefs::Install(store.store.get());
    ASSERT_TRUE(engine->LoadSceneNow("Start"));
    engine->Frame(kMenuFrame);
    const int before = marbo::test::CommitCounter::Commits();
    for (int i = 0; i < 5; ++i) engine->Frame(kMenuFrame);
    // The tutorial stage is written on its own first; the wallet, the first level, the converted save and
    // the flag that the first run is over come together, so a kill leaves all of them or none.
    EXPECT_EQ(marbo::test::CommitCounter::Commits() - before, 2);
    EXPECT_EQ(Int("IsFirstRunOfGame"), 0);
    EXPECT_EQ(Int("Diamond"), 20);
    EXPECT_TRUE(levels[0]->IsOpen());
}

TEST_F(FirstRunTest, AFirstMenuVisitAfterTheGuidedLevelWasWonHasNoWelcome) {
    levels[0]->SetIsGetFirstStar(true);
    StartMenu();
    EXPECT_EQ(Int("Diamond"), 20);
    EXPECT_TRUE(levels[0]->IsOpen());
    EXPECT_FALSE(tutorial.Get()->activeSelf()) << "the welcome asks for a first level the player has won";
}

TEST_F(FirstRunTest, TheStepWaitsForAPhysicsStepNotJustAFrame) {
    ASSERT_TRUE(engine->LoadSceneNow("Start"));
    for (int i = 0; i < 3; ++i) engine->Frame(0.005f);  // 0.015 s: several frames, no physics step yet
    EXPECT_FALSE(PlayerPrefs::HasKey("IsPlayTutorial"));
    EXPECT_FALSE(PlayerPrefs::HasKey("Diamond"));
    engine->Frame(0.005f);
    engine->Frame(0.005f);
    EXPECT_EQ(Int("IsPlayTutorial"), 1);
    EXPECT_EQ(Int("Diamond"), 20);
}

TEST_F(FirstRunTest, EveryLaterStartOnlyRecordsThatTheTutorialStageIsOver) {
    PlayerPrefs::SetInt("IsFirstRunOfGame", 0);
    PlayerPrefs::SetInt("Diamond", 0);
    PlayerPrefs::SetInt("Energy", 0);
    PlayerPrefs::SetInt("DiamonsNumberCollected", 37);
    StartMenu();

    EXPECT_EQ(Int("IsPlayTutorial"), 1);
    EXPECT_EQ(Int("IsFirstRunOfGame"), 0);
    EXPECT_EQ(Int("Diamond"), 0);
    EXPECT_FALSE(levels[0]->IsOpen());
    EXPECT_FALSE(tutorial.Get()->activeSelf());
    EXPECT_FALSE(PlayerPrefs::HasKey("PreviousVersionInstalled"));
    EXPECT_FALSE(Log::Contains("Update v1.05 Initialized"));
    EXPECT_EQ(GameObject::Find("FirstRun"), nullptr);

    // And again on the next visit of the menu.
    PlayerPrefs::SetInt("IsPlayTutorial", 0);
    StartMenu();
    EXPECT_EQ(Int("IsPlayTutorial"), 1);
    EXPECT_EQ(Int("Diamond"), 0);
}

struct GrantCase {
    const char* what;
    int oldDiamonds, oldEnergy;  // -1: the legacy key is absent
    int diamonds, energy;        // after the first run
};

TEST_F(FirstRunTest, AnUpgradedSaveHoldingACurrencyGetsNoGrantOfIt) {
    const GrantCase cases[] = {
        {"37 old diamonds, 4 old energy", 37, 4, 37, 4},
        {"0 old diamonds, 0 old energy", 0, 0, 20, 2147483647},
        {"old energy only", -1, 9, 20, 9},
        {"old diamonds only", 5, -1, 5, 2147483647},
    };
    for (const GrantCase& c : cases) {
        SCOPED_TRACE(c.what);
        engine.reset();
        PlayerPrefs::InstallFreshMemoryStore();
        engine = std::make_unique<Engine>();
        engine->RegisterScene("Start", [this](Scene&, std::string&) { return BuildMenu(); });
        if (c.oldDiamonds >= 0) PlayerPrefs::SetInt("DiamonsNumberCollected", c.oldDiamonds);
        if (c.oldEnergy >= 0) PlayerPrefs::SetInt("EnerjisNumberCollected", c.oldEnergy);
        StartMenu();
        EXPECT_EQ(Int("Diamond"), c.diamonds);
        EXPECT_EQ(Int("Energy"), c.energy);
        EXPECT_TRUE(levels[0]->IsOpen());
        EXPECT_EQ(Int("IsFirstRunOfGame"), 0);
        // Legacy keys are only read.
        EXPECT_EQ(PlayerPrefs::GetInt("DiamonsNumberCollected", -1), c.oldDiamonds);
        EXPECT_EQ(PlayerPrefs::GetInt("EnerjisNumberCollected", -1), c.oldEnergy);
    }
}

}  // namespace
