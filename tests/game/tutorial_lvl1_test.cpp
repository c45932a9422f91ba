// The guided first level on the shipped lvl1 from a fresh save: its pages and their gates, the taught
// swipe, the sensor tiles, the wall and the finish that returns to the menu; and the menu tutorial.
#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/input/input.h"
#include "engine/platform/application.h"
#include "engine/store/player_prefs.h"
#include "game/board/platforms.h"
#include "game/hud/player_control.h"
#include "game/level/level_states.h"
#include "game/mechanics/end_sakoo.h"
#include "game/tutorial/help_lvl1.h"
#include "game/tutorial/toturial_menu.h"
#include "tests/support/shipped_game_test.h"

namespace marbo::game::test {
namespace {

// Each test starts with the help panel already up on lvl1. The guide's state is read through its
// pages, and the player's freedom to move through whether PlayerControl is enabled.
class GuidedLevelTest : public ShippedGameTest {
  protected:
    void SetUp() override {
        ShippedGameTest::SetUp();
        ASSERT_TRUE(engine.LoadSceneNow("lvl1"));
        // Waits just past the 2.5 s delay of the panel; a search made earlier would not find the
        // guide.
        PastSeconds(2.6f);
        help = GameObject::FindObjectOfType<helpLvl1>();
        ASSERT_NE(help, nullptr) << "the help panel shows 2.5 s after the start";
        control = help->playerControl.Get();
        ASSERT_NE(control, nullptr);
    }
    // Gives the lowest active page, or -1 when none is shown. The answer is meaningful only while
    // one page is up at a time, so a test that jumps ahead must hide the old page itself.
    int Page() const {
        for (size_t i = 0; i < help->textPages.size(); ++i)
            if (help->textPages[i]->activeSelf()) return static_cast<int>(i);
        return -1;
    }
    void Swipe(ScreenDiagonal d) {
        Input::SyntheticSwipe(d);
        Frames(3);
    }
    int Moves() const { return LevelStates::Instance->NumberOfPlayerMoves(); }
    helpLvl1* help = nullptr;
    PlayerControl* control = nullptr;
};

TEST_F(GuidedLevelTest, TapsTurnThePagesAndOnlyTheTaughtSwipeLeavesThirdPage) {
    // The guide opens on its first page with the player's control off, so the board cannot be
    // played behind the text.
    EXPECT_EQ(Page(), 0);
    EXPECT_FALSE(control->enabled());
    help->readIt();
    help->readIt();  // within 0.7 s: ignored
    Frames(2);
    EXPECT_EQ(Page(), 1);
    PastSeconds(0.7f);
    help->readIt();  // leaves page 1: the board's cubes rise, page 2 in 6 s, the swipe counts from 7 s
    EXPECT_TRUE(help->blockerPanel->activeSelf());
    EXPECT_TRUE(help->cubesAnimator->enabled());
    Swipe(ScreenDiagonal::RightForward);
    EXPECT_EQ(Moves(), 0) << "a swipe before the watch begins reaches nothing";
    // Page 2 is due 6 s after the tap and the watch for the swipe at 7 s. This wait passes the
    // first mark, and the further second below passes the other.
    Seconds(6.1f);
    EXPECT_EQ(Page(), 2);
    EXPECT_TRUE(help->handAnimated->activeInHierarchy());
    Seconds(1.f);
    // These are the three diagonals other than the taught one. Each must leave the move count at 0
    // and the control off, so a wrong try costs nothing and the guide keeps waiting.
    for (ScreenDiagonal wrong :
         {ScreenDiagonal::LeftBack, ScreenDiagonal::LeftForward, ScreenDiagonal::RightBack}) {
        Swipe(wrong);
        EXPECT_EQ(Moves(), 0);
        EXPECT_FALSE(control->enabled());
    }
    // The same swipe that had no effect before the watch began now hands control to the player and
    // clears away both the hand and the blocker.
    Swipe(ScreenDiagonal::RightForward);
    EXPECT_TRUE(control->enabled());
    EXPECT_FALSE(help->handAnimated->activeInHierarchy());
    EXPECT_FALSE(help->blockerPanel->activeSelf());
    // Long enough for the hop to finish. Landing on the sensor takes control away again until the
    // next page has been dealt with.
    Seconds(0.8f);
    EXPECT_EQ(Moves(), 1) << "the taught swipe makes the first hop, once";
    EXPECT_EQ(Page(), 3) << "landing on the first sensor brings the next page";
    EXPECT_FALSE(control->enabled());
    EXPECT_FALSE(help->panel->activeSelf());
}

TEST_F(GuidedLevelTest, SensorsSkipToTheDiamondPageWallUpTheBlockAndTurnTheFinishIntoTheWayHome) {
    // Reaching the diamond station straight from page 3: page 4 is skipped.
    help->thisPage = 3;
    // Page 0 is hidden by hand because Page() would otherwise go on reporting it. The stations'
    // flags are then set directly in place of moving the cube there.
    help->textPages[0]->SetActive(false);
    help->textPages[3]->SetActive(true);
    help->AlmasStation->playerOnTop = true;
    Frames(4);
    EXPECT_EQ(Page(), 5);
    EXPECT_FALSE(help->AlmasStation->playerOnTop) << "the guide clears the flag it read";
    EXPECT_FALSE(control->enabled());

    Platforms* block = help->kharcube->GetComponent<Platforms>();
    ASSERT_NE(block, nullptr);
    EXPECT_FALSE(block->colideOnTop);
    help->kharCheck->playerOnTop = true;
    Frames(1);
    EXPECT_TRUE(block->colideOnTop) << "the block turns into a wall at once";
    // 2.9 s and then 0.2 s bracket the 3 s delay: page 5 must still be up before it and page 6
    // after it. The wall itself does not wait for the page.
    Seconds(2.9f);
    EXPECT_EQ(Page(), 5);
    Seconds(0.2f);
    EXPECT_EQ(Page(), 6) << "its page comes 3 s later";

    EndSakoo* finish = GameObject::Find("sensor")->GetComponent<EndSakoo>();
    ASSERT_NE(finish, nullptr);
    // Checked before the station is reached, so the later false is known to be the guide's doing
    // and not the level's own setting.
    EXPECT_TRUE(finish->winMenuAvailable);
    help->EndStaion->playerOnTop = true;
    Frames(1);
    EXPECT_FALSE(finish->winMenuAvailable) << "the finish returns to the menu without a win";
}

TEST_F(GuidedLevelTest, AfterTheTutorialStageTheLevelIsAnOrdinaryBoard) {
    PlayerPrefs::SetInt("IsPlayTutorial", 1);
    // SetUp() has already loaded the level with the guide, so it is loaded again with the stage
    // stored. The help and control pointers belong to the first load and are not used here.
    ASSERT_TRUE(engine.LoadSceneNow("lvl1"));
    // Past the 2.5 s at which the panel would have come up, so its absence means that it is not
    // coming at all.
    PastSeconds(3.f);
    EXPECT_EQ(GameObject::FindObjectOfType<helpLvl1>(), nullptr);
    EXPECT_EQ(GameObject::Find("HelpCanvas"), nullptr);
    EXPECT_TRUE(GameObject::Find("Player")->GetComponent<PlayerControl>()->enabled());
}

class MenuTutorialTest : public ShippedGameTest {};

TEST_F(MenuTutorialTest, TheFirstVisitShowsItAtQualityThreeAndHoldsEachTurnTwoSeconds) {
    ASSERT_TRUE(engine.LoadSceneNow("Start"));
    Frames(3);
    ToturialMenu* tour = GameObject::FindObjectOfType<ToturialMenu>();
    ASSERT_NE(tour, nullptr) << "shown on the first visit";
    EXPECT_EQ(QualitySettings::GetQualityLevel(), 3);
    // The default of -1 makes a missing key fail, so this proves that the level was stored and not
    // just applied.
    EXPECT_EQ(PlayerPrefs::GetInt("GameQualityIndex", -1), 3);
    tour->GoToNextPage();
    tour->GoToNextPage();
    // Two calls in a row turn one page: the second falls within the 2 s hold and is dropped. After
    // the hold, the next call moves on to page 2.
    EXPECT_EQ(tour->thisPage, 1);
    PastSeconds(2.f);
    tour->GoToNextPage();
    EXPECT_EQ(tour->thisPage, 2);
    EXPECT_TRUE(tour->pages[2]->activeSelf());
    EXPECT_FALSE(tour->pages[1]->activeSelf());
}

}  // namespace
}  // namespace marbo::game::test
