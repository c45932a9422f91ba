/*
 * Builds small HUD displays inside loaded levels and compares what they show with the level's
 * state. A test or fixture stores a builder in buildHud, and Load then brings up the level with
 * those objects in it, so the builder must be set before Load. After that the tests raise level
 * events or step frames and read the texts, the bar's fill or the lit cells. The timer and digit
 * displays have fixtures of their own, and the digit tests run once with renderers on the cells
 * and once without.
 */
#include <set>
#include <string>
#include <vector>

#include "engine/ui/image.h"
#include "game/hud/cube_no_trap_monitor.h"
#include "game/hud/diamond_count_monitor.h"
#include "game/hud/move_state_monitor.h"
#include "game/hud/number_monitor.h"
#include "game/hud/timer.h"
#include "hud_test_fixture.h"

namespace marbo::game::test {
namespace {

// Stands in for the renderer of a display cell; the display finds it by its type name.
class MeshRenderer : public Component {
    MARBO_COMPONENT(MeshRenderer)
};
MARBO_DEFINE_TYPE(MeshRenderer)

class HudDisplaysTest : public HudTest {};

TEST_F(HudDisplaysTest, MoveDisplayShowsLimitAfterHalfASecondAndEveryMove) {
    buildHud = [] {
        MoveStateMonitor* m = GameObject::Create("MoveDisplay")->AddComponent<MoveStateMonitor>();
        m->moveText = MakeText("MoveText");
        m->limitMove = MakeText("LimitText");
    };
    Load("lvl2");
    EXPECT_EQ(TextOf("LimitText"), "");
    Frames(27);  // 28 frames: just under half a second
    EXPECT_EQ(TextOf("LimitText"), "");
    // Three more frames carry the display past the half second.
    Frames(3);
    EXPECT_EQ(TextOf("LimitText"), "13");
    EXPECT_EQ(TextOf("MoveText"), "0");

    LevelStates::Instance->PlayerMoved();
    LevelStates::Instance->PlayerMoved();
    // No frame runs after the two moves, so the display must react to the move itself and not wait
    // for its next update.
    EXPECT_EQ(TextOf("MoveText"), "2");
    EXPECT_EQ(TextOf("LimitText"), "13");
}

TEST_F(HudDisplaysTest, DiamondDisplayCountsPickupsAgainstWhatTheBoardHad) {
    buildHud = [] {
        for (int i = 0; i < 3; ++i) GameObject::Create("Gem")->tag = "Diamond";
        GameObject::Create("DiamondDisplay")->AddComponent<DiamondCountMonitor>()->countText =
            MakeText("DiamondCountText");
    };
    Load("lvl2");
    Frames(1);
    EXPECT_EQ(TextOf("DiamondCountText"), "0/3");
    // A picked-up diamond stays on the board until the cube leaves it: it is counted once.
    LevelStates::Instance->DiamondCollected(1);
    // All three gems still exist here, so the 1 has to come from the pickup and not from counting
    // what is left.
    Frames(1);
    EXPECT_EQ(TextOf("DiamondCountText"), "1/3");
    GameObject::Destroy(GameObject::Find("Gem"));
    LevelStates::Instance->DiamondCollected(1);
    Frames(1);
    // The total stays 3 although one gem is gone: it is what the board had at the start, not what
    // remains.
    EXPECT_EQ(TextOf("DiamondCountText"), "2/3");
}

TEST(HudRoundingTest, HalvesGoToTheEvenNeighbour) {
    // Exact halves go to the even side, so 2.5 gives 2 but 3.5 gives 4, and -1.5 gives -2. The
    // values just beside a half make sure that ordinary rounding still applies there.
    const std::pair<float, int> cases[] = {{0.5f, 0},   {1.5f, 2},    {2.5f, 2},   {3.5f, 4},   {4.49f, 4},
                                           {4.51f, 5},  {5.f, 5},     {0.f, 0},    {-0.04f, 0}, {-0.5f, 0},
                                           {-1.5f, -2}, {2.4999f, 2}, {0.0001f, 0}};
    for (auto [value, expected] : cases) EXPECT_EQ(RoundHalfToEven(value), expected) << value;
}

class HudTimerTest : public HudTest {
  protected:
    void SetUp() override {
        HudTest::SetUp();
        buildHud = [this] {
            GameObject* o = GameObject::Create("Countdown");
            // The object is switched off before the timer is added, so the countdown cannot begin
            // until the bar, text and listeners are in place and the test activates it.
            o->SetActive(false);
            Timer* t = o->AddComponent<Timer>();
            countdown = t;
            Image* bar = GameObject::Create("Bar")->AddComponent<Image>();
            bar->type = ImageType::Filled;
            t->timerBar = bar;
            t->timerText = MakeText("TimerText");
            // The listeners only count, which lets the tests tell one start from two and see that
            // completion was not reported.
            t->onTimerStarted.AddListener([this] { ++started; });
            t->onTimerCompleted.AddListener([this] { ++completed; });
        };
    }
    Timer* Countdown() const { return countdown.Get(); }
    static float Fill() { return GameObject::Find("Bar")->GetComponent<Image>()->fillAmount; }
    Handle<Timer> countdown;
    int started = 0, completed = 0;
};

TEST_F(HudTimerTest, CountsFiveSecondsDownInTwentiethsAndEmptiesTheBar) {
    Load("lvl1");
    Timer* timer = Countdown();
    timer->gameObject().SetActive(true);
    EXPECT_EQ(started, 1);
    EXPECT_FLOAT_EQ(timer->_timerValue, 5.f);

    int steps = 0;
    float last = timer->_timerValue;
    std::vector<std::string> shown;
    float fillAtHalf = -1;
    // Four hundred frames are about 6.7 s, well past the 5 s, so a timer that ran below zero would
    // be caught.
    for (int frame = 0; frame < 400; ++frame) {
        engine->Frame(kFrame);
        if (timer->_timerValue != last) {
            ++steps;
            EXPECT_NEAR(last - timer->_timerValue, Timer::kStep, 1e-4f);
            last = timer->_timerValue;
            // A text is noted only when it differs from the last one, which turns a hundred steps
            // into the sequence of numbers a player sees.
            if (shown.empty() || shown.back() != TextOf("TimerText")) shown.push_back(TextOf("TimerText"));
            // Fifty steps of 0.05 take off 2.5 of the 5 s, so the bar should be half full.
            if (steps == 50) fillAtHalf = Fill();
        }
    }
    EXPECT_GE(steps, 100);
    // Five seconds in steps of 0.05 are 100 steps; one more is allowed for a tiny rest left by
    // float subtraction.
    EXPECT_LE(steps, 101);
    EXPECT_LE(timer->_timerValue, 1e-4f);
    EXPECT_EQ(shown, (std::vector<std::string>{"5", "4", "3", "2", "1", "0"}));
    EXPECT_NEAR(fillAtHalf, 0.5f, 1e-3f);
    EXPECT_FLOAT_EQ(Fill(), 0.f);
    EXPECT_EQ(completed, 0) << "the countdown ends without its completion list";
}

TEST_F(HudTimerTest, RunsInGameTimeAndRestartsWhenEnabledAgain) {
    Load("lvl1");
    Timer* timer = Countdown();
    timer->gameObject().SetActive(true);
    Frames(60);
    const float afterASecond = timer->_timerValue;
    // The tolerance is slightly more than one step of 0.05, since a step may fall just before or
    // after the full second.
    EXPECT_NEAR(afterASecond, 4.f, 0.06f);
    Time::SetTimeScale(0);
    Frames(60);
    EXPECT_EQ(timer->_timerValue, afterASecond);
    Time::SetTimeScale(1);

    timer->gameObject().SetActive(false);
    timer->gameObject().SetActive(true);
    EXPECT_EQ(started, 2);
    EXPECT_FLOAT_EQ(timer->_timerValue, 5.f);
    // Switching the component itself off and on leaves one countdown running, not two.
    timer->SetEnabled(false);
    timer->SetEnabled(true);
    Frames(60);
    // A leftover second countdown would take off twice as much and leave about 3 here instead of
    // 4.
    EXPECT_NEAR(timer->_timerValue, 4.f, 0.06f);
}

// The lit cells of each digit, 1-based, row by row from the top left of the 3 × 5 grid.
const std::vector<std::set<int>> kDigits = {
    {1, 2, 3, 4, 6, 7, 9, 10, 12, 13, 14, 15},
    {1, 2, 5, 8, 11, 13, 14, 15},
    {1, 2, 3, 6, 7, 8, 9, 10, 13, 14, 15},
    {1, 2, 3, 6, 7, 8, 9, 12, 13, 14, 15},
    {1, 3, 4, 6, 7, 8, 9, 12, 15},
};

// The parameter says whether the cells carry a renderer. With one, the display switches the
// renderer; without one, it switches the cell object itself.
class HudNumberMonitorTest : public HudTest, public ::testing::WithParamInterface<bool> {
  protected:
    void SetUp() override {
        HudTest::SetUp();
        const bool withRenderers = GetParam();
        buildHud = [withRenderers] {
            GameObject* display = GameObject::Create("Display");
            display->AddComponent<NumberMonitor>();
            // Cells in scrambled order: the display finds each by its name.
            for (int i : {9, 1, 15, 2, 3, 4, 5, 6, 7, 8, 10, 11, 12, 13, 14}) {
                GameObject* cell = GameObject::Create("Sell_" + std::to_string(i));
                cell->transform().SetParent(&display->transform(), false);
                if (withRenderers) cell->AddComponent<MeshRenderer>();
            }
        };
    }
    static NumberMonitor* Display() { return GameObject::Find("Display")->GetComponent<NumberMonitor>(); }
    static std::set<int> Lit() {
        std::set<int> lit;
        // Cells are indexed from 0 but named and listed from 1, hence the shift by one.
        for (int i = 0; i < NumberMonitor::kCells; ++i)
            if (Display()->IsCellLit(i)) lit.insert(i + 1);
        return lit;
    }
};

TEST_P(HudNumberMonitorTest, ShowsDigitsZeroToFourAndDarkensForOthers) {
    Load("lvl1");
    NumberMonitor* display = Display();
    EXPECT_EQ(CubeNoTrapMonitor().Get(), display);
    for (int i = 0; i < NumberMonitor::kCells; ++i)
        EXPECT_EQ(display->sell[static_cast<size_t>(i)]->name, "Sell_" + std::to_string(i + 1));
    if (GetParam()) {
        // Lighting goes through the renderer; the cell objects stay active.
        display->ShowNumber(1);
        for (const auto& cell : display->sell) EXPECT_TRUE(cell->activeSelf());
        // The digit 1 leaves the third cell dark, and sell[2] is that cell.
        EXPECT_FALSE(display->sell[2]->GetComponent<MeshRenderer>()->enabled());
    }
    // The final 2 follows a 4, so cells lit by the larger digit have to go out again and missing
    // ones come back.
    for (int digit : {0, 1, 2, 3, 4, 2}) {
        display->ShowNumber(digit);
        EXPECT_EQ(Lit(), kDigits[static_cast<size_t>(digit)]) << digit;
    }
    display->ShowNumber(7);
    EXPECT_TRUE(Lit().empty());
    // A number without a pattern is still remembered, although nothing is lit for it.
    EXPECT_EQ(display->previousNumber, 7);
    display->ShowNumber(-1);
    EXPECT_TRUE(Lit().empty());
}

TEST_P(HudNumberMonitorTest, ARepeatedNumberChangesNothing) {
    Load("lvl1");
    NumberMonitor* display = Display();
    display->ShowNumber(3);
    // Light a cell the digit 3 leaves dark: only a redraw would switch it off again.
    GameObject* cell5 = display->sell[4].Get();
    if (MeshRenderer* r = cell5->GetComponent<MeshRenderer>())
        r->SetEnabled(true);
    else
        cell5->SetActive(true);
    // The extra cell survives because repeating the number already shown skips the redraw.
    display->ShowNumber(3);
    EXPECT_TRUE(display->IsCellLit(4));
    // Neither 3 nor 4 lights cell 5, so a changed number redraws all the cells and clears the one
    // lit by hand.
    display->ShowNumber(4);
    EXPECT_FALSE(display->IsCellLit(4));
}

// Bool supplies both values, so each parameterised test runs twice, with a name that tells which
// kind of cell failed.
INSTANTIATE_TEST_SUITE_P(Cells, HudNumberMonitorTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "WithRenderers" : "WithoutRenderers"; });

TEST_F(HudDisplaysTest, TrapTilesFindNoDisplayAfterItsSceneHasGone) {
    buildHud = [] { GameObject::Create("Display")->AddComponent<NumberMonitor>(); };
    Load("lvl1");
    EXPECT_TRUE(CubeNoTrapMonitor());
    // Clearing the builder leaves the second level without a display. The lookup must then come
    // back empty instead of returning the one destroyed with the first level.
    buildHud = nullptr;
    Load("lvl2");
    EXPECT_FALSE(CubeNoTrapMonitor());
}

}  // namespace
}  // namespace marbo::game::test
