/*
 * Runs level scenes on a real Engine and checks what winning, losing, skipping, restarting and
 * leaving do to saved stars, the wallet, the panels and the active scene. SetUp fills a catalogue
 * of six entries and registers scene builders; Load then runs BuildLevel, which makes every object
 * the run needs. The tests call LevelManager and LevelStates through their Instance pointers, with
 * no input or physics involved, and read the outcome from texts, active flags, captured log lines
 * and listener counters. Anything BuildLevel reads, such as `diamondsOnBoard`, must be set before
 * Load. Tables call Reset for each row so that no progress carries over.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/type_builder.h"
#include "engine/store/key_value_store.h"
#include "engine/store/player_prefs.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/cube/player_jump_dotween.h"
#include "game/level/level_group.h"
#include "game/level/level_manager.h"
#include "game/level/level_states.h"
#include "game/level/win_menu_manager.h"
#include "game/save/resource_manager.h"
#include "tests/support/commit_counter.h"
#include "tests/support/game_test.h"

using namespace marbo;
using namespace marbo::game;

namespace {

// Which stars an entry already holds before the run.
struct Stars {
    bool first = false, second = false, third = false;
};

// `levels` owns the entries while `group` holds raw pointers to them, and the scene builders
// capture `this`. A reference to an entry is therefore good only until the next SetUp.
class LevelRunTest : public marbo::game::test::GameTest {
  protected:
    void SetUp() override {
        GameTest::SetUp();
        // Reset runs SetUp again on the same object, so everything the previous row filled or
        // counted is cleared by hand here.
        levels.clear();
        group.levels.clear();
        diamondsOnBoard = loseInvokes = winInvokes = 0;
        // Indices start at 0 but names at 1: index 2 is "Level 3" with key "key3" and scene
        // "lvl3".
        for (int i = 0; i < 6; ++i) {
            auto level = std::make_unique<StarLevel>();
            level->name = "Level " + std::to_string(i + 1);
            level->levelKey = "key" + std::to_string(i + 1);
            level->levelSceneName = "lvl" + std::to_string(i + 1);
            level->maximumPlayerMoveToGetChallege = 12;
            // The raw pointer is taken before the move. Moving the unique_ptr leaves the entry at
            // the same address, so the pointer in `group` stays valid.
            group.levels.push_back(level.get());
            levels.push_back(std::move(level));
        }
        engine = std::make_unique<Engine>();
        std::vector<std::string> order{"Start"};
        for (const StarLevel* l : group.levels) {
            order.push_back(l->levelSceneName);
            // The builder runs at load time, not here, so it sees the value `diamondsOnBoard` has
            // when Load is called.
            engine->RegisterScene(l->levelSceneName, [this](Scene&, std::string&) { return BuildLevel(); });
        }
        engine->RegisterScene("Start",
                              [](Scene&, std::string&) { return GameObject::Create("Menu") != nullptr; });
        // Registered, so it can be loaded, but in no entry of `group`: this is the scene for which
        // the level manager finds no data.
        engine->RegisterScene("bonus", [this](Scene&, std::string&) { return BuildLevel(); });
        engine->SetBuildOrder(order);
    }
    void TearDown() override {
        // The engine was made after the base class set up, so it goes first, in reverse order.
        engine.reset();
        GameTest::TearDown();
    }
    // Starts over with a fresh store, engine and catalogue, for one row of a table.
    void Reset() {
        TearDown();
        SetUp();
    }

    // A level scene: wallet, run components, cube, win and lose panels and `diamondsOnBoard` diamonds.
    bool BuildLevel() {
        GameObject::Create("Wallet")->AddComponent<ResourceManager>();
        // A cube with no probes: it never hops by itself, and the test invokes its landing list directly.
        GameObject::Create("Player")->AddComponent<PlayerJumpDotween>();
        GameObject* run = GameObject::Create("LevelRun");
        // A scene file may carry any state; the level manager starts every run in Playing.
        run->AddComponent<LevelStates>()->state = LevelStates::State::Lose;
        LevelManager* manager = run->AddComponent<LevelManager>();
        manager->levelGroup = &group;
        // The counters belong to the fixture, not the scene. They keep adding up when a scene is
        // reloaded and return to zero only in SetUp.
        manager->onLoseLevel.AddListener([this] { ++loseInvokes; });
        manager->onWinLevel.AddListener([this] { ++winInvokes; });

        GameObject* lose = GameObject::Create("LosePanel");
        // Both panels and the three stars start switched off, so finding one active later shows
        // that the run switched it on.
        lose->SetActive(false);
        manager->losePanel = lose;
        GameObject* panel = GameObject::Create("WinPanel");
        panel->SetActive(false);
        manager->winPanel = panel;
        WinMenuManager* menu = panel->AddComponent<WinMenuManager>();
        manager->winMenuManager = menu;
        for (int i = 0; i < 3; ++i) {
            GameObject* star = GameObject::Create("Star" + std::to_string(i));
            star->SetActive(false);
            menu->starsObjects[static_cast<size_t>(i)] = star;
        }
        auto text = [](const char* name) {
            GameObject* o = GameObject::Create(name);
            return Handle<marbo::Text>(o->AddComponent<marbo::Text>());
        };
        menu->playerMovesResultText = text("MovesText");
        menu->diamondCollectedResultText = text("DiamondsText");
        menu->diamondCollectedText = text("PaidText");
        // The markers are not switched off here, unlike the stars. A marker that has to be off
        // after a win must be hidden by the win itself.
        menu->getMoveChallangeStarImage = GameObject::Create("MoveMarker")->AddComponent<Image>();
        menu->getDiamondChallangeStarImage = GameObject::Create("DiamondMarker")->AddComponent<Image>();
        menu->nextLevelButton = GameObject::Create("NextButton");
        // These objects carry only the tag and no pickup behaviour, which is why Collect has to
        // report each one to LevelStates itself.
        for (int i = 0; i < diamondsOnBoard; ++i) GameObject::Create("Diamond")->tag = "Diamond";
        return true;
    }

    // The frame after the load lets the new scene's components start before a test looks at them.
    // A failed ASSERT leaves only this helper, not the calling test.
    void Load(const std::string& scene) {
        ASSERT_TRUE(engine->LoadSceneNow(scene));
        engine->Frame(kFrame);
    }
    // Collects `n` diamonds from the board, as the diamond pick-ups do.
    void Collect(int n) {
        for (int i = 0; i < n; ++i) {
            GameObject* d = GameObject::FindWithTag("Diamond");
            ASSERT_NE(d, nullptr);
            LevelStates::Instance->DiamondCollected(1);
            // Switching the diamond off makes the next FindWithTag return another one. Asking for
            // more than the board holds ends in the ASSERT above.
            d->SetActive(false);
        }
    }
    void Jump(int n) {
        // Raises the landing event directly, so the move count goes up while the cube stays where
        // it is.
        for (int i = 0; i < n; ++i) GameObject::FindObjectOfType<PlayerJumpDotween>()->onJump.Invoke();
    }
    static std::string TextOf(const char* object) {
        // The object must exist and carry a Text; neither lookup is checked for null.
        return GameObject::Find(object)->GetComponent<marbo::Text>()->text;
    }
    // Looks at the object's own flag, not its parents'. A name that matches nothing gives false,
    // and among objects sharing a name the last one visited decides.
    static bool Active(const char* object) {
        bool active = false;
        World::Current()->ForEachObject([&](GameObject& o) {
            if (o.name == object) active = o.activeSelf();
        });
        return active;
    }
    // Writes all three flags, the false ones too, so the entry ends up with exactly these stars.
    // Call it after Reset, which replaces the store and the entries.
    void Give(const StarLevel& level, Stars s) {
        level.SetIsGetFirstStar(s.first);
        level.SetIsGetSecondStar(s.second);
        level.SetIsGetThirdStar(s.third);
    }
    std::vector<int> OpenIndices() const {
        std::vector<int> out;
        for (int i = 0; i < group.Count(); ++i)
            if (group.At(i)->IsOpen()) out.push_back(i);
        return out;
    }
    // Both the level and the whole text must match; a line that merely contains the text is not
    // counted.
    static int Count(LogLevel level, const std::string& text) {
        const auto& lines = Log::Captured();
        return static_cast<int>(std::count_if(lines.begin(), lines.end(), [&](const LogLine& l) {
            return l.level == level && l.text == text;
        }));
    }

    std::vector<std::unique_ptr<StarLevel>> levels;
    LevelGroup group;
    std::unique_ptr<Engine> engine;
    int diamondsOnBoard = 0;
    int loseInvokes = 0;
    int winInvokes = 0;
};

// "lvl3" has to resolve to index 2 by its scene name. BuildLevel leaves the state at Lose, so
// reading Playing shows that the manager set it at the start.
TEST_F(LevelRunTest, SceneStartFindsTheEntryAndCountsLandingHops) {
    Load("lvl3");
    ASSERT_NE(LevelManager::Instance, nullptr);
    EXPECT_EQ(LevelManager::Instance->thisLevelData, group.At(2));
    EXPECT_EQ(LevelManager::Instance->levelIndex, 2);
    LevelStates* states = LevelStates::Instance;
    ASSERT_NE(states, nullptr);
    EXPECT_EQ(states->state, LevelStates::State::Playing);

    int notified = 0;
    states->onPlayerNumberMoveChange.AddListener([&] {
        ++notified;
        EXPECT_EQ(notified, states->NumberOfPlayerMoves());  // the count is already up when listeners run
    });
    Jump(3);
    EXPECT_EQ(states->NumberOfPlayerMoves(), 3);
    EXPECT_EQ(notified, 3);

    // One call may add several diamonds, and it must not raise the move event: `notified` stays at
    // 3.
    states->DiamondCollected(2);
    EXPECT_EQ(states->NumberOfCollectedDiamond(), 2);
    EXPECT_EQ(notified, 3);
    EXPECT_EQ(Count(LogLevel::Error, "Level Data Not Found !"), 0);
}

// One row of the star table. `second` and `third` are the stars held after the win, whether earned
// now or earlier. The texts read limit / moves, diamonds on the board / collected, and +
// collected.
struct StarCase {
    const char* what;
    Stars before;
    int diamonds;   // on the board at the start
    int collected;  // picked up during the run
    int moves;      // the limit is 12
    bool second, third;
    const char* movesLine;
    const char* diamondsLine;
    const char* paidLine;
};

// The first star comes with the win, the second needs no diamond left behind, the third at most 12
// moves. An empty board meets the second rule: 0 of 0 counts as all. A star once held is never
// taken back: with 1 of 2 diamonds and 20 moves neither rule is met, yet a row that began with
// three stars ends with three.
TEST_F(LevelRunTest, WinAwardsStarsByTheRulesAndKeepsEarlierOnes) {
    const StarCase cases[] = {
        {"a board without diamonds, exactly the limit", {}, 0, 0, 12, true, true, "12 / 12", "0 / 0", "+ 0"},
        {"one move over the limit", {}, 0, 0, 13, true, false, "12 / 13", "0 / 0", "+ 0"},
        {"one diamond left, under the limit", {}, 4, 3, 9, false, true, "12 / 9", "4 / 3", "+ 3"},
        {"every diamond collected, no moves", {}, 3, 3, 0, true, true, "12 / 0", "3 / 3", "+ 3"},
        {"three stars earlier, a worse run now",
         {true, true, true},
         2,
         1,
         20,
         true,
         true,
         "12 / 20",
         "2 / 1",
         "+ 1"},
        {"second star earlier, third now",
         {true, true, false},
         2,
         0,
         12,
         true,
         true,
         "12 / 12",
         "2 / 0",
         "+ 0"},
        {"third star earlier, second now",
         {true, false, true},
         1,
         1,
         30,
         true,
         true,
         "12 / 30",
         "1 / 1",
         "+ 1"},
    };
    for (const StarCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Must come first in the row: it sets `diamondsOnBoard` back to 0 and replaces the
        // entries, so a `level` reference taken earlier would dangle.
        Reset();
        diamondsOnBoard = c.diamonds;
        const StarLevel& level = *group.At(1);
        Give(level, c.before);
        ResourceManager* wallet = nullptr;
        Load("lvl2");
        wallet = ResourceManager::Instance;
        ASSERT_NE(wallet, nullptr);
        // A non-zero start shows that the win adds to the wallet instead of setting it: with 3
        // collected it ends at 13.
        wallet->AddDiamond(10);
        Collect(c.collected);
        Jump(c.moves);

        LevelManager::Instance->WinLevel();
        EXPECT_EQ(LevelStates::Instance->state, LevelStates::State::Win);
        EXPECT_EQ(wallet->GetDiamond(), 10 + c.collected);
        EXPECT_TRUE(level.IsGetFirstStar());
        EXPECT_TRUE(level.IsOpen());
        EXPECT_EQ(level.IsGetSecondStar(), c.second);
        EXPECT_EQ(level.IsGetThirdStar(), c.third);
        EXPECT_EQ(TextOf("MovesText"), c.movesLine);
        EXPECT_EQ(TextOf("DiamondsText"), c.diamondsLine);
        EXPECT_EQ(TextOf("PaidText"), c.paidLine);
        // The markers follow the stars held, not just this run's result, so an earlier star keeps
        // its marker on after a worse run.
        EXPECT_EQ(Active("MoveMarker"), c.third);
        EXPECT_EQ(Active("DiamondMarker"), c.second);
        EXPECT_TRUE(Active("WinPanel"));
        EXPECT_EQ(winInvokes, 1);
        EXPECT_EQ(Count(LogLevel::Info, "Win Level !"), 1);

        Frames(150);  // 2.5 s: enough game time for every earned star
        EXPECT_TRUE(Active("Star0"));
        EXPECT_EQ(Active("Star1"), c.second);
        EXPECT_EQ(Active("Star2"), c.third);
    }
}

// The first star shows at about frame 42 (0.7 s) and the third at about frame 84 (1.4 s). If the
// unearned second star took up its own turn, the third would come another 0.7 s later, near frame
// 126.
TEST_F(LevelRunTest, StarsAppearOneByOneAndSkipUnearnedOnesWithoutWaiting) {
    diamondsOnBoard = 1;  // left on the board: no second star
    Load("lvl1");
    // No moves were made, so the third star is earned, while the diamond still on the board denies
    // the second.
    LevelManager::Instance->WinLevel();
    struct Check {
        int frame;  // frames since the win at 1/60 s
        bool star0, star1, star2;
    };
    // Each appearance is bracketed by a check about two frames before and one about two frames
    // after.
    const Check checks[] = {{40, false, false, false},
                            {44, true, false, false},
                            {82, true, false, false},
                            {86, true, false, true}};
    int at = 0;
    for (const Check& c : checks) {
        // Frames advances by a difference, so the steps are 40, 4, 38 and 4 frames.
        Frames(c.frame - at);
        at = c.frame;
        SCOPED_TRACE(c.frame);
        EXPECT_EQ(Active("Star0"), c.star0);
        EXPECT_EQ(Active("Star1"), c.star1);
        EXPECT_EQ(Active("Star2"), c.star2);
    }
}

struct OpeningCase {
    const char* what;
    bool bySkip;
    // Index into `group`, counted from 0: 1 stands for scene "lvl2".
    int current;
    std::vector<int> starred;  // entries that hold a star before the run
    std::vector<int> opened;   // entries open afterwards
    const char* sceneAfter;
};

// Opening starts at the entry after the current one and goes on as long as the entry just opened
// holds a star. From index 1 with stars on 2 and 3 it opens 2, 3 and 4, then stops because 4 has
// none. A win also opens the current entry; a skip does not. At the end of the catalogue it simply
// stops.
TEST_F(LevelRunTest, WinAndSkipOpenTheFollowingLevelsThroughFinishedOnes) {
    const OpeningCase cases[] = {
        {"win: next has no star", false, 1, {}, {1, 2}, "lvl2"},
        {"win: two finished levels follow", false, 1, {2, 3}, {1, 2, 3, 4}, "lvl2"},
        {"win: finished levels up to the end", false, 2, {3, 4, 5}, {2, 3, 4, 5}, "lvl3"},
        {"win on the last entry", false, 5, {}, {5}, "lvl6"},
        {"skip: two finished levels follow", true, 1, {2, 3}, {2, 3, 4}, "lvl3"},
        {"skip on the last entry", true, 5, {}, {}, "lvl6"},
    };
    for (const OpeningCase& c : cases) {
        SCOPED_TRACE(c.what);
        Reset();
        for (int i : c.starred) group.At(i)->SetIsGetFirstStar(true);
        const std::string scene = group.At(c.current)->levelSceneName;
        Load(scene);
        // Exactly the price of a skip, so a skip ends at 0. The last entry is charged as well,
        // though nothing follows it.
        ResourceManager::Instance->AddDiamond(25);
        if (c.bySkip) {
            // A skip has to work while the game is stopped and must leave the time scale as it
            // found it, hence the check for 0 before normal time is restored.
            Time::SetTimeScale(0);
            LevelStates::Instance->DiamondCollected(4);
            LevelManager::Instance->SkipLevel();
            EXPECT_EQ(LevelStates::Instance->state, LevelStates::State::Win);
            // A skip sets the state to Win but awards no star.
            EXPECT_FALSE(group.At(c.current)->HasAnyStar());
            EXPECT_EQ(ResourceManager::Instance->GetDiamond(), 0);  // the run's diamonds are not paid in
            EXPECT_EQ(Count(LogLevel::Info, "Diamond: 0"), 1);
            EXPECT_EQ(Time::timeScale(), 0.f);
            Time::SetTimeScale(1);
        } else {
            LevelManager::Instance->WinLevel();
        }
        // Read before the next frame, so the entries must already be open when WinLevel or
        // SkipLevel returns.
        EXPECT_EQ(OpenIndices(), c.opened);
        // A skip changes the scene by the end of the next frame; after a win the same level stays
        // active.
        Frames(1);
        EXPECT_EQ(SceneManager::GetActiveScene().name(), c.sceneAfter);
        if (!c.bySkip) {
            // Index 5 is the last of six, so 5 + 1 < 6 is false and the button must be hidden.
            EXPECT_EQ(Active("NextButton"), c.current + 1 < group.Count());
        }
    }
}

// Both ways of finishing change several saved values, and these must reach the store together: one
// commit for the whole call.
TEST_F(LevelRunTest, AWinAndASkipEachSaveInOneCommit) {
    for (const bool bySkip : {false, true}) {
        SCOPED_TRACE(bySkip ? "skip" : "win");
        Reset();
        marbo::test::CommitCounter counter;
        KeyValueStore::OpenResult store = KeyValueStore::OpenInMemory();
        ASSERT_TRUE(store);
        PlayerPrefs::Install(store.store.get());
        // Given after Install so that it lands in this store. The star on index 3 carries the
        // opening on to index 4, which gives the commit several entries to hold.
        Give(*group.At(3), {true, false, false});
        Load("lvl3");
        ResourceManager::Instance->AddDiamond(30);
        LevelStates::Instance->DiamondCollected(2);
        // Taken right before the call, so the commits made by the preparation above do not count.
        const int before = marbo::test::CommitCounter::Commits();
        if (bySkip)
            LevelManager::Instance->SkipLevel();
        else
            LevelManager::Instance->WinLevel();
        // The wallet, this level's stars and both opened levels, or the price and the opened levels.
        EXPECT_EQ(marbo::test::CommitCounter::Commits() - before, 1);
        // The win pays the run's diamonds in, 30 + 2 = 32. The skip takes its price of 25 and
        // drops them, 30 - 25 = 5.
        EXPECT_EQ(ResourceManager::Instance->GetDiamond(), bySkip ? 5 : 32);
        const std::vector<int> opened = bySkip ? std::vector<int>{3, 4} : std::vector<int>{2, 3, 4};
        EXPECT_EQ(OpenIndices(), opened);
        // The store is local to this pass and is held elsewhere by raw pointer, so the engine and
        // its scene go while the store still exists. The later reset in TearDown then finds
        // nothing to do.
        engine.reset();
    }
}

TEST_F(LevelRunTest, SkipWithTooFewDiamondsChangesNothingButTheRefusal) {
    Load("lvl2");
    ResourceManager* wallet = ResourceManager::Instance;
    // One diamond short of the price of 25.
    wallet->AddDiamond(24);
    int refused = 0;
    wallet->onDecreaseDiamondFaild.AddListener([&] { ++refused; });
    LevelManager::Instance->SkipLevel();
    // Gives a scene change time to happen, so that the check for "lvl2" below means something.
    Frames(1);
    EXPECT_EQ(refused, 1);
    EXPECT_EQ(wallet->GetDiamond(), 24);
    EXPECT_EQ(LevelStates::Instance->state, LevelStates::State::Playing);
    EXPECT_TRUE(OpenIndices().empty());
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "lvl2");
}

TEST_F(LevelRunTest, LoseStopsTimeAndShowsTheLosePanelOncePerCall) {
    Load("lvl1");
    LevelManager::Instance->LoseLevel();
    EXPECT_EQ(LevelStates::Instance->state, LevelStates::State::Lose);
    EXPECT_EQ(Time::timeScale(), 0.f);
    EXPECT_TRUE(Active("LosePanel"));
    EXPECT_EQ(loseInvokes, 1);
    EXPECT_EQ(Count(LogLevel::Info, "Lose !"), 1);
    // Further frames must not raise the event again; only another call does.
    Frames(2);
    EXPECT_EQ(loseInvokes, 1);

    // A second call repeats every step; it does not look at the state first.
    LevelManager::Instance->LoseLevel();
    EXPECT_EQ(loseInvokes, 2);
    EXPECT_EQ(Count(LogLevel::Info, "Lose !"), 2);
}

// LoseLevel leaves time stopped, so both ways out have to restore it. They do so within the call,
// before the scene changes, which is why the scale is checked ahead of the frames.
TEST_F(LevelRunTest, RestartReloadsAFreshRunAndExitGoesToTheMainMenuBothAtNormalTime) {
    Load("lvl4");
    Jump(5);
    LevelManager::Instance->LoseLevel();
    LevelManager::Instance->RestartLevel();
    EXPECT_EQ(Time::timeScale(), 1.f);
    Frames(2);
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "lvl4");
    EXPECT_EQ(LevelStates::Instance->NumberOfPlayerMoves(), 0);
    EXPECT_EQ(LevelStates::Instance->state, LevelStates::State::Playing);
    // The wallet of the first visit is still the one; the new scene's copy removed itself.
    EXPECT_EQ(GameObject::FindObjectsOfType<ResourceManager>().size(), 1u);

    Time::SetTimeScale(0);
    LevelManager::Instance->ExitLevel();
    EXPECT_EQ(Time::timeScale(), 1.f);
    Frames(1);
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Start");
    // The menu scene has no run, and both Instance pointers must be cleared when their objects go
    // rather than keep pointing at the old ones.
    EXPECT_EQ(LevelManager::Instance, nullptr);
    EXPECT_EQ(LevelStates::Instance, nullptr);
}

TEST_F(LevelRunTest, NextLevelButtonLoadsTheNextEntryAtNoEnergyCost) {
    Load("lvl2");
    LevelManager::Instance->WinLevel();
    Frames(1);
    EXPECT_TRUE(Active("NextButton"));
    // Called directly in place of a click. The win has already switched the panel on, so Find can
    // see it.
    GameObject::Find("WinPanel")->GetComponent<WinMenuManager>()->LoadNextLevel();
    EXPECT_EQ(ResourceManager::Instance->GetEnergy(), ResourceManager::kUnlimitedEnergy);
    Frames(1);
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "lvl3");
}

// With no entry the index is -1, and the entry after it would be index 0. Win and skip must not
// take that for a following level and open the first one.
TEST_F(LevelRunTest, ASceneOutsideTheCatalogueLogsAndStillRunsWithoutTouchingProgress) {
    diamondsOnBoard = 1;
    Load("bonus");
    EXPECT_EQ(Count(LogLevel::Error, "Level Data Not Found !"), 1);
    EXPECT_EQ(LevelManager::Instance->thisLevelData, nullptr);
    EXPECT_EQ(LevelManager::Instance->levelIndex, -1);
    EXPECT_EQ(LevelStates::Instance->state, LevelStates::State::Playing);

    ResourceManager::Instance->AddDiamond(30);
    LevelManager::Instance->SkipLevel();
    // The skip is turned down before any payment, although 30 would cover the price.
    EXPECT_EQ(ResourceManager::Instance->GetDiamond(), 30);

    Collect(1);
    LevelManager::Instance->WinLevel();
    // A win still pays in without an entry: 30 + 1 = 31.
    EXPECT_EQ(ResourceManager::Instance->GetDiamond(), 31);
    EXPECT_TRUE(OpenIndices().empty());  // in particular not the first entry
    EXPECT_EQ(TextOf("DiamondsText"), "1 / 1");
    Frames(1);
    EXPECT_FALSE(Active("NextButton"));
}

}  // namespace
