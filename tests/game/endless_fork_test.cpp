// The fork run "infi 2": the sum's numbers, the labels, the fork's place, its branches and passing it.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/render/text_mesh.h"
#include "engine/store/player_prefs.h"
#include "game/modes/infi_diamond.h"
#include "game/modes/infi_game_varibels_lvl2.h"
#include "game/modes/infi_lvl2_tow_way.h"
#include "game/modes/infin_2_cube_code.h"
#include "game/modes/opration.h"
#include "game/modes/text_lvl_infi2.h"
#include "tests/support/endless_scene_test.h"

namespace marbo::game::test {
namespace {

using V2 = InfiGameVaribelsLvl2;

TEST(Opration, ArithmeticOn32BitInts) {
    struct Case {
        int a;
        Opration op;
        int b;
        int result;
    };
    // Division drops the fraction towards zero, so 19 by 4 gives 4 and -7 by 2 gives -3, and
    // division by zero yields 0. Adding 1 to the largest int wraps to the smallest, which is
    // written as a subtraction because 2147483648 does not fit an int.
    const Case cases[] = {
        {17, Opration::Tafrigh, 25, -8}, {19, Opration::Taghsim, 4, 4},  {10, Opration::Zarb, 9, 90},
        {12, Opration::Jam, 30, 42},     {-7, Opration::Taghsim, 2, -3}, {5, Opration::Taghsim, 0, 0},
        {2147483647, Opration::Jam, 1, -2147483647 - 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ApplyOpration(c.a, c.op, c.b), c.result) << c.a << " " << OprationSign(c.op) << " " << c.b;
    EXPECT_EQ(OprationSign(Opration::Taghsim), "\xC3\xB7");
}

TEST(InfiLvl2TowWay, WrongValuesNeverEqualTheResultAndDifferByASmallMultipleOfAPowerOfTen) {
    struct Case {
        int result;
        std::set<int> allowed;
    };
    // Builds the full set of permitted wrong values: result + d * p, with d from -5 to 4 but not
    // 0. For 123 and p = 10 that is 73 to 163 in tens, without 123 itself.
    auto around = [](int r, std::initializer_list<int> powers) {
        std::set<int> s;
        for (int p : powers)
            for (int d = -5; d <= 4; ++d)
                if (d != 0) s.insert(r + d * p);
        return s;
    };
    // The powers grow with the length of the printed number, minus sign included: 123 has three
    // characters and allows 1 and 10, while -123 has four and also allows 100.
    const Case cases[] = {
        {-8, around(-8, {1})},     // "-8" has two characters: only p = 1
        {4, around(4, {1})},       // one character
        {90, around(90, {1})},     // 85..89, 91..94
        {123, around(123, {1, 10})},
        {-123, around(-123, {1, 10, 100})},
    };
    Engine engine;  // the engine's generator draws
    // The fixed seed makes the draws repeatable, so the check that all allowed values turn up
    // cannot fail by chance from run to run.
    Random::InitState(3);
    for (const Case& c : cases) {
        std::set<int> seen;
        // The largest set holds 27 values, so 600 draws give each of them many chances to appear.
        for (int i = 0; i < 600; ++i) {
            const int wrong = InfiLvl2TowWay::WrongValue(c.result);
            ASSERT_NE(wrong, c.result);
            ASSERT_TRUE(c.allowed.count(wrong)) << c.result << " gave " << wrong;
            seen.insert(wrong);
        }
        EXPECT_EQ(seen, c.allowed) << "every allowed wrong value of " << c.result << " turns up";
    }
}

class EndlessForkTest : public EndlessSceneTest {
  protected:
    void SetUp() override {
        EndlessSceneTest::SetUp();
        Load("infi 2");
    }
    Infin_2_CubeCode& FirstTile() {
        // Matches on x and z alone, so the tile's height does not matter.
        for (Infin_2_CubeCode* t : All<Infin_2_CubeCode>())
            if (t->transform().position().x == 0.f && t->transform().position().z == 0.f) return *t;
        return *All<Infin_2_CubeCode>().front();
    }
    // Calls the exit handler directly, so a tile can be left repeatedly without moving the cube or
    // waiting for physics.
    void Leave(Infin_2_CubeCode& tile) { tile.OnTriggerExit(Cube()); }
    /// Leaves a tile with `recortMod` one below `value`, so the exit counts up to it.
    void LeaveAt(int value) {
        // The counts used by these tests are 25 for the first number, 35 for the sign, 45 for the
        // second number and 60 for the fork.
        Vars().recortMod = value - 1;
        Leave(FirstTile());
    }
    static std::vector<TextLvlInfi2*> SumLabels() {
        std::vector<TextLvlInfi2*> out;
        // Labels with a parent are skipped, which keeps the list to those standing free over the
        // path.
        for (TextLvlInfi2* l : All<TextLvlInfi2>())
            if (l->enabled() && !l->transform().parent()) out.push_back(l);
        return out;
    }
    /// Places a fork from the path's end and runs a frame so it starts.
    InfiLvl2TowWay& PlaceFork() {
        LeaveAt(60);
        Frames(1);
        for (InfiLvl2TowWay* f : All<InfiLvl2TowWay>())
            if (f->enabled()) return *f;
        // An ASSERT macro needs a function that returns void, so the failure is recorded this way
        // and a reference is still returned.
        ADD_FAILURE() << "no fork";
        return *All<InfiLvl2TowWay>().front();
    }
};

TEST_F(EndlessForkTest, TheSumsNumbersComeFromTheirRangesAndEachLaterSumStartsHigher) {
    for (int round = 0; round < 200; ++round) {
        // minRange is static and the draws raise it, so it is set back to give every round the
        // same starting range.
        V2::minRange = 10;
        LeaveAt(25);
        ASSERT_GE(V2::num1, 10);
        ASSERT_LE(V2::num1, 19);
        EXPECT_EQ(V2::minRange, 20);
        LeaveAt(35);
        LeaveAt(45);
        // The second number's range depends on the sign drawn at 35: Zarb and Taghsim take 2 to 9,
        // the others 20 to 39. minRange rises to 30 either way.
        const bool small = V2::opration == Opration::Zarb || V2::opration == Opration::Taghsim;
        ASSERT_GE(V2::num2, small ? 2 : 20);
        ASSERT_LE(V2::num2, small ? 9 : 39);
        EXPECT_EQ(V2::minRange, 30);
    }
    // The next sum draws from 30..59.
    LeaveAt(25);
    // The last round left minRange at 30. The upper end is twice minRange less one, as in 10 to 19
    // and 20 to 39.
    EXPECT_GE(V2::num1, 30);
    EXPECT_LE(V2::num1, 59);
}

TEST_F(EndlessForkTest, TheLabelsFloatOverThePathsEndAndVanishAfterSevenSeconds) {
    LeaveAt(25);
    const Vec3 end = Vars().lastP;  // a label goes up before the exit lays its tile
    LeaveAt(35);
    LeaveAt(45);
    Frames(1);
    const auto labels = SumLabels();
    ASSERT_EQ(labels.size(), 3u);
    // The three checks rely on All returning the labels in the order in which they went up.
    EXPECT_EQ(labels[0]->GetComponent<TextMesh>()->text, std::to_string(V2::num1));
    EXPECT_EQ(labels[1]->GetComponent<TextMesh>()->text, OprationSign(V2::opration));
    EXPECT_EQ(labels[2]->GetComponent<TextMesh>()->text, std::to_string(V2::num2));
    EXPECT_EQ(labels[1]->transform().position(), Vec3(end.x, 1.5f, end.z));
    // Seven seconds at 60 frames each, plus five frames to spare.
    Frames(7 * 60 + 5);
    EXPECT_TRUE(SumLabels().empty());
}

TEST_F(EndlessForkTest, TheForkAlwaysContinuesAlongMinusXAndStopsThePathGrowing) {
    Vars().lastP = Vec3(-3, -4, -5);  // an end reached along -z
    InfiLvl2TowWay& fork = PlaceFork();
    EXPECT_EQ(Vars().recortMod, 0);
    EXPECT_FALSE(V2::isBuldCube);
    const Vec3 at = fork.transform().parent()->position();
    // From the end at (-3, -5) in x and z the fork stands one step further along −x, although the
    // path arrived along −z.
    EXPECT_EQ(at.x, -4.f);
    EXPECT_EQ(at.z, -5.f);
    // The path's end moved past the true branch.
    const Vec3 expected = fork.trueWayNum == 1 ? Vec3(-7, -5, -5) : Vec3(-4, -5, -8);
    EXPECT_EQ(Vars().lastP, expected);

    const auto before = All<Infin_2_CubeCode>();
    Leave(FirstTile());
    EXPECT_TRUE(NewSince(before).empty()) << "a tile left while the fork waits lays nothing";
    // One point comes from the exit that placed the fork and one from the exit just made.
    EXPECT_EQ(Vars().record, 2) << "every tile left scores";

    Frames(60);
    EXPECT_EQ(at.x, fork.transform().position().x);
    EXPECT_EQ(fork.transform().parent()->position().y, -4.f) << "the fork rises level with the path";
    EXPECT_FALSE(fork.fly);
}

TEST_F(EndlessForkTest, TheTrueBranchShowsTheResultAndTheOtherAWrongValue) {
    for (unsigned seed = 1; seed <= 20; ++seed) {
        Load("infi 2", seed);
        // The sum is overwritten before the fork is placed, because the branch labels take their
        // values from these statics.
        V2::num1 = 17;
        V2::num2 = 25;
        V2::opration = Opration::Tafrigh;
        InfiLvl2TowWay& fork = PlaceFork();
        Frames(1);
        const std::string one = fork.textMeshWay1->GetComponent<TextMesh>()->text;
        const std::string two = fork.textMeshWay2->GetComponent<TextMesh>()->text;
        const std::string& truth = fork.trueWayNum == 1 ? one : two;
        const std::string& wrong = fork.trueWayNum == 1 ? two : one;
        EXPECT_EQ(truth, "-8");
        EXPECT_NE(wrong, "-8");
        // "-8" is two characters long, so the wrong value is at most 5 below or 4 above it: -13 to
        // -4.
        EXPECT_TRUE(std::stoi(wrong) >= -13 && std::stoi(wrong) <= -4) << wrong;
    }
}

TEST_F(EndlessForkTest, PassingTheForkLaysThirteenTilesWithADiamondOnTheSeventhAndRemovesTheWrongBranch) {
    InfiLvl2TowWay& fork = PlaceFork();
    Frames(60);
    const float speed = Vars().speed;
    // Handles turn false once their object is destroyed, so they can still be tested after the
    // removal, when a plain reference could not.
    Handle<GameObject> wrong = fork.trueWayNum == 1 ? fork.way2 : fork.way1;
    Handle<GameObject> forkObject(&fork.transform().parent()->gameObject());
    const Vec3 end = Vars().lastP;

    auto before = All<Infin_2_CubeCode>();
    fork.OnTriggerExit(Cube());
    auto laid = NewSince(before);
    ASSERT_EQ(laid.size(), 13u);
    // Index 6 is the seventh tile; the comparison also fails if another tile carries a diamond.
    for (size_t i = 0; i < laid.size(); ++i)
        EXPECT_EQ(laid[i]->gameObject().GetComponentInChildren<InfiDiamond>() != nullptr, i == 6) << "tile " << i;
    const Vec3 first = laid[0]->transform().position();
    EXPECT_EQ(first.y, -5.f);
    // The new path may set off along −x or −z, but it must join the end noted before the fork was
    // passed.
    EXPECT_TRUE((first.x == end.x - 1 && first.z == end.z) || (first.x == end.x && first.z == end.z - 1));
    EXPECT_FLOAT_EQ(Vars().speed, speed + 0.4f);
    EXPECT_TRUE(V2::isBuldCube);
    Frames(1);
    EXPECT_FALSE(wrong) << "the wrong branch goes at once";
    EXPECT_TRUE(forkObject);

    // Any second body leaving the entrance repeats the passing steps.
    GameObject* other = GameObject::Create("Pebble");
    // Taken again so that the first thirteen tiles are not counted a second time.
    before = All<Infin_2_CubeCode>();
    fork.OnTriggerExit(*other);
    EXPECT_EQ(NewSince(before).size(), 13u);
    // Both passes add 0.4, measured from the speed before the first one.
    EXPECT_FLOAT_EQ(Vars().speed, speed + 0.8f);

    // One frame already ran after the first pass, so 181 frames have gone by since then. The
    // second pass does not put off the removal.
    Frames(3 * 60);
    EXPECT_FALSE(forkObject) << "the fork goes 3 s after it was passed";
}

TEST_F(EndlessForkTest, TheForkScoresNothingAndTheBestGoesUnderHighscore2) {
    Click();
    LeaveThePath();
    // Sets a known score before the fall, so the stored best can be compared with exactly 12. The
    // missing highscore1 shows that this run keeps its best under its own key.
    Vars().SetRecord(12);
    DropCube();
    EXPECT_EQ(State(), LevelStates::State::Lose);
    EXPECT_EQ(PlayerPrefs::GetInt("highscore2", 0), 12);
    EXPECT_FALSE(PlayerPrefs::HasKey("highscore1"));
}

}  // namespace
}  // namespace marbo::game::test
