// The gliding run "infi": taps, the glide, leaving tiles, milestones, diamonds, the loss and the best score.
#include <gtest/gtest.h>

#include "engine/anim/animator.h"
#include "engine/physics/physics.h"
#include "engine/store/player_prefs.h"
#include "game/modes/infi_by_colide.h"
#include "game/modes/infi_cube.h"
#include "game/modes/infi_diamond.h"
#include "game/save/resource_manager.h"
#include "tests/support/endless_scene_test.h"

namespace marbo::game::test {
namespace {

// Each test starts in a freshly loaded "infi" scene. The helpers either call a tile's handlers
// directly, or take the cube off the path and drop it, so a test can score or lose without
// steering a real glide.
class EndlessGlideTest : public EndlessSceneTest {
  protected:
    void SetUp() override {
        EndlessSceneTest::SetUp();
        Load("infi");
    }
    /// The tile under the cube at the start.
    infiByColide& FirstTile() {
        // The starting tile is recognised by an x of exactly 0 on an active object. If none
        // matches, the first tile found is used, so the scene must contain at least one tile.
        for (infiByColide* t : All<infiByColide>())
            if (t->transform().position().x == 0.f && t->gameObject().activeInHierarchy()) return *t;
        return *All<infiByColide>().front();
    }
    // Calling the exit handler directly moves nothing, so the cube stays put and the same tile can
    // be left again and again.
    void Leave(infiByColide& tile) { tile.OnTriggerExit(Cube()); }
    /// Takes the gliding cube off the path (leaving the tile scores one), sets the score, then drops it.
    void LoseWithRecord(int record) {
        LeaveThePath();
        // The score has to be set between these two calls: leaving the path adds one to it, and
        // the loss compares it with the stored best.
        Vars().SetRecord(record);
        DropCube();
    }
    static size_t Flashes() {
        size_t n = 0;
        // Flashes are counted by object name, and either side counts. The result is therefore the
        // number present at this moment, not the number triggered since the start.
        for (const char* name : {"RightHale", "LeftHale"})
            for (Animator* a : GameObject::FindObjectsOfType<Animator>())
                if (a->gameObject().name == name) ++n;
        return n;
    }
};

TEST_F(EndlessGlideTest, TheStartingClickTurnsTheHeadingSoTheFirstGlideGoesAlongMinusX) {
    EXPECT_TRUE(Player().StopMove());
    EXPECT_FALSE(Player().right);
    EXPECT_EQ(Physics::gravity(), Vec3(0, -25, 0));
    // Half a second passes without a tap, so a cube that glided on its own would have left x = 0
    // by now.
    Frames(30);
    EXPECT_EQ(Cube().transform().position().x, 0.f) << "no glide before the first tap";

    Click();
    EXPECT_FALSE(Player().StopMove());
    EXPECT_TRUE(Player().right);
    EXPECT_FALSE(GameObject::Find("StartPanel")) << "the start panel hides";
    EXPECT_EQ(Flashes(), 1u);
    const Vec3 before = Cube().transform().position();
    Frames(30);
    const Vec3 after = Cube().transform().position();
    // Thirty frames of 1/60 s make half a second, so the cube must have covered half its speed per
    // second. The z comparison is exact because a glide along x must not touch z at all.
    EXPECT_NEAR(before.x - after.x, Vars().speed * 0.5f, 0.01f);
    EXPECT_EQ(after.z, before.z);
}

TEST_F(EndlessGlideTest, SAndSpaceTurnTheHeadingWithAFlashButOnlyAClickStarts) {
    PressKey(KeyCode::S);
    EXPECT_TRUE(Player().right);
    PressKey(KeyCode::Space);
    EXPECT_FALSE(Player().right);
    EXPECT_TRUE(Player().StopMove()) << "keys turn; the run starts with a click or a touch";
    // The two turns cancel out in the heading, but each leaves its own flash, so two are present
    // together.
    EXPECT_EQ(Flashes(), 2u);
    Frames(60);
    EXPECT_EQ(Flashes(), 0u) << "flashes go after 0.9 s";
}

TEST_F(EndlessGlideTest, LeavingATileScoresLaysTheNextTileAndDropsTheOldOne) {
    infiByColide& tile = FirstTile();
    // The end of the path is read before the tile is left, because leaving moves lastP on to the
    // new tile.
    const Vec3 end = Vars().lastP;
    const auto before = All<infiByColide>();
    Leave(tile);
    EXPECT_EQ(Vars().record, 1);
    EXPECT_EQ(Vars().recortMod, 1);
    EXPECT_EQ(GameObject::Find("ScoreText")->GetComponent<Text>()->text, "1");
    const auto laid = NewSince(before);
    ASSERT_EQ(laid.size(), 1u);
    const Vec3 p = laid[0]->transform().position();
    EXPECT_EQ(p.y, -6.f);
    // The path grows by one unit along either -x or -z. The test accepts both, and the equality
    // with lastP below shows that the next tile will be laid from this one.
    EXPECT_TRUE((p.x == end.x - 1 && p.z == end.z) || (p.x == end.x && p.z == end.z - 1));
    EXPECT_EQ(Vars().lastP, p);

    Rigidbody* body = tile.GetComponent<Rigidbody>();
    // Twenty-nine frames are just under 0.5 s and two more pass it, which pins the drop to that
    // moment. While the body is kinematic, gravity cannot move the tile.
    Frames(29);
    EXPECT_TRUE(body->isKinematic);
    Frames(2);
    EXPECT_FALSE(body->isKinematic) << "the tile drops 0.5 s after the cube left";
    // The handle turns false once the object is destroyed. The plain references to the tile and
    // its body must not be used after that.
    Handle<GameObject> old(&tile.gameObject());
    // With the 31 frames already run this makes 123, or 2.05 s since the cube left.
    Frames(92);
    EXPECT_FALSE(old) << "and is gone 2 s after";

    // The new tile rises at the run's speed and settles with its top at -4.
    EXPECT_EQ(laid[0]->transform().position().y, -4.f);
    EXPECT_FALSE(laid[0]->fly);
}

TEST_F(EndlessGlideTest, ATileLeftTwiceCountsTwiceAndLaysTwoTiles) {
    infiByColide& tile = FirstTile();
    const auto before = All<infiByColide>();
    // No frame runs between the two calls, so both reach the same living tile. Each exit counts by
    // itself; a tile does not remember that it was already left.
    Leave(tile);
    Leave(tile);
    EXPECT_EQ(Vars().record, 2);
    EXPECT_EQ(NewSince(before).size(), 2u);
}

TEST_F(EndlessGlideTest, AMilestoneLaysADiamondTileFirstThenAPlainOneAndSpeedsUp) {
    // One tile short of the interval, so the single exit below reaches the milestone without
    // playing through the tiles before it.
    Vars().recortMod = Vars().changeNum - 1;
    const float speed = Vars().speed;
    const int changeNum = Vars().changeNum;
    const auto before = All<infiByColide>();
    Leave(FirstTile());
    const auto laid = NewSince(before);
    // A milestone lays two tiles where a plain exit lays one. Both are indexed below, so a wrong
    // count has to stop the test here.
    ASSERT_EQ(laid.size(), 2u);
    EXPECT_TRUE(laid[0]->gameObject().GetComponentInChildren<InfiDiamond>()) << "the diamond lies on the first";
    EXPECT_FALSE(laid[1]->gameObject().GetComponentInChildren<InfiDiamond>());
    EXPECT_EQ(Vars().lastP, laid[1]->transform().position());
    // The interval counter starts again from 0 while the interval itself grows by 25, so the next
    // milestone is further away than this one was.
    EXPECT_EQ(Vars().recortMod, 0);
    EXPECT_EQ(Vars().changeNum, changeNum + 25);
    EXPECT_FLOAT_EQ(Vars().speed, speed + 0.75f);

    const Color shine = Vars().sampleShine->GetColor("_EmissionColor");
    // The colour differs from run to run, so its channels are checked against a range, and the
    // sprite is then compared with the colour actually chosen.
    for (float c : {shine.r, shine.g, shine.b}) {
        EXPECT_GE(c, 0.2f);
        EXPECT_LE(c, 1.f);
    }
    EXPECT_EQ(Vars().materialShineSprite->color, shine);
    Animator* pulse = Vars().recordTextAnimator.Get();
    EXPECT_TRUE(pulse->GetBool("on"));
    // Fifty frames are about 0.83 s, just past the end of the pulse.
    Frames(50);
    EXPECT_FALSE(pulse->GetBool("on")) << "the pulse ends 0.8 s later";
}

TEST_F(EndlessGlideTest, MilestonesComeAfterGrowingIntervalsAndEachAddsSpeed) {
    const float speed = Vars().speed;
    infiByColide& tile = FirstTile();
    // With the scene's 25: after 25, 25 + 50 and 25 + 50 + 75 tiles.
    const int milestones[] = {25, 75, 150};
    int next = 0;
    // The loop ends at the last milestone. The index becomes 3 only on the final pass, so the
    // array is never read past its end.
    for (int left = 1; left <= 150; ++left) {
        Leave(tile);
        // The index advances before the check because the speed-up belongs to the exit that
        // reaches the milestone: at 75 tiles the run must already be 1.5 faster.
        if (left == milestones[next]) ++next;
        ASSERT_FLOAT_EQ(Vars().speed, speed + 0.75f * next) << "after " << left << " tiles";
    }
}

TEST_F(EndlessGlideTest, ADiamondGoesIntoTheWalletAtOnceAndLeavesWithTheCube) {
    Vars().recortMod = Vars().changeNum - 1;
    const auto before = All<InfiDiamond>();
    Leave(FirstTile());
    Frames(1);
    const auto gems = NewSince(before);
    ASSERT_EQ(gems.size(), 1u);
    // The wallet is read after the diamond was laid but before it is touched, so the difference of
    // one comes from the pickup alone.
    const int wallet = ResourceManager::Instance->GetDiamond();
    gems[0]->OnTriggerEnter(Cube());
    EXPECT_EQ(ResourceManager::Instance->GetDiamond(), wallet + 1);
    EXPECT_EQ(LevelStates::Instance->NumberOfCollectedDiamond(), 1);
    // Entering pays and hides the shape, but the object itself lives on until the cube leaves it.
    EXPECT_FALSE(gems[0]->diamondShape.Get()->activeSelf());
    Handle<GameObject> gem(&gems[0]->gameObject());
    gems[0]->OnTriggerExit(Cube());
    Frames(1);
    EXPECT_FALSE(gem);
}

TEST_F(EndlessGlideTest, ASelfSpawningTileSpeedsTheRunUpEverySecondUntilItGoes) {
    GameObject* spawner = GameObject::Create("Spawner");
    spawner->AddComponent<infiCube>();
    Handle<GameObject> handle(spawner);
    const float speed = Vars().speed;
    Frames(60 * 4 + 30);
    EXPECT_FLOAT_EQ(Vars().speed, speed + 0.1f);
    Frames(60);
    EXPECT_FALSE(handle) << "it removes itself 5 s after it started";
    // The speed is read again here instead of reusing the figure from 4.5 s, since the spawner may
    // have added more before it went.
    const float last = Vars().speed;
    Frames(120);
    EXPECT_FLOAT_EQ(Vars().speed, last) << "and speeds nothing up once gone";
}

// In both stored and expectedBest, -1 means that the key does not exist, which is different from a
// stored 0.
struct BestCase {
    const char* what;
    int stored;  // -1: absent
    int record;
    int expectedBest;
};

TEST_F(EndlessGlideTest, TheLossShowsThePanelAndSavesTheBestOnlyWhenAbove) {
    const BestCase cases[] = {
        {"a first run scoring 0 stores nothing", -1, 0, -1},
        {"a first run scoring 7", -1, 7, 7},
        {"below the best", 10, 7, 10},
        {"level with the best", 7, 7, 7},
        {"above the best", 5, 7, 7},
    };
    for (const BestCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case needs an empty store, filled before the scene loads; otherwise the best saved
        // by the previous case would decide this one.
        PlayerPrefs::InstallFreshMemoryStore();
        if (c.stored >= 0) PlayerPrefs::SetInt("highscore1", c.stored);
        Load("infi");
        Click();
        LoseWithRecord(c.record);
        EXPECT_EQ(State(), LevelStates::State::Lose);
        EXPECT_TRUE(Player().StopMove());
        // The key is checked apart from its value, because GetInt with a default of 0 cannot tell
        // a missing best from a saved 0.
        EXPECT_EQ(PlayerPrefs::HasKey("highscore1"), c.expectedBest >= 0);
        EXPECT_EQ(PlayerPrefs::GetInt("highscore1", 0), std::max(c.expectedBest, 0));
        EXPECT_FALSE(PlayerPrefs::HasKey("highscore2"));
        ASSERT_TRUE(GameObject::Find("LostPanel"));
        EXPECT_FALSE(GameObject::Find("ScoreText"));
        EXPECT_EQ(GameObject::Find("HighScoreText")->GetComponent<Text>()->text,
                  std::to_string(std::max(c.expectedBest, 0)));
        EXPECT_EQ(GameObject::Find("ThisRecordText")->GetComponent<Text>()->text, std::to_string(c.record));
        EXPECT_GT(Cube().transform().position().y, -4.3f) << "the cube rests at the lost place";
        EXPECT_TRUE(GameObject::Find("Main Camera")->GetComponent<Animator>()->GetBool("lost"));
    }
}

TEST_F(EndlessGlideTest, TheLostPanelRepeatsTheScoreDisplaysTextAndTheDiamonds) {
    Click();
    LeaveThePath();
    // A text that is no number shows that the panel copies what the display says rather than
    // formatting the score. It is set after leaving the path, since scoring rewrites the display.
    GameObject::Find("ScoreText")->GetComponent<Text>()->text = "shown";
    LevelStates::Instance->DiamondCollected(3);
    DropCube();
    EXPECT_EQ(GameObject::Find("ThisRecordText")->GetComponent<Text>()->text, "shown");
    EXPECT_EQ(GameObject::Find("DiamondText")->GetComponent<Text>()->text, "3");
    EXPECT_EQ(GameObject::Find("DiamondAddedText")->GetComponent<Text>()->text, "+3");
}

TEST_F(EndlessGlideTest, ATapAfterTheLossStillTurnsAndFlashesButTheCubeStays) {
    Click();
    DropCube();
    // One second outlasts the 0.9 s of the starting flash, so the single flash counted below
    // belongs to the key press.
    Frames(60);
    const bool heading = Player().right;
    const Vec3 at = Cube().transform().position();
    PressKey(KeyCode::S);
    EXPECT_NE(Player().right, heading);
    EXPECT_EQ(Flashes(), 1u);
    Click();
    EXPECT_EQ(Player().right, heading);
    EXPECT_TRUE(Player().StopMove()) << "a click does not start a lost run";
    Frames(30);
    EXPECT_NEAR(Cube().transform().position().x, at.x, 1e-4f);
    EXPECT_NEAR(Cube().transform().position().z, at.z, 1e-4f);
}

TEST_F(EndlessGlideTest, EscapeDoesNotPauseButLosingFocusDoes) {
    Click();
    input->Add(0, InputEvent::Key(InputEventKind::KeyDown, KeyCode::Escape));
    Frames(5);
    EXPECT_FALSE(GameObject::Find("PausePanel"));
    EXPECT_EQ(Time::timeScale(), 1.f);
    InputEvent focus;
    focus.kind = InputEventKind::Focus;
    focus.flag = false;
    input->Add(0, focus);
    Frames(2);
    EXPECT_TRUE(GameObject::Find("PausePanel"));
    EXPECT_EQ(Time::timeScale(), 0.f);
    // The time scale is global, so it is put back before the next test, which would otherwise
    // start frozen.
    Time::SetTimeScale(1);
}

TEST_F(EndlessGlideTest, LeavingTheSceneGivesTheBoardsTheirGravityBack) {
    ASSERT_TRUE(engine.LoadSceneNow("lvl1"));
    Frames(1);
    // The gliding run uses a gravity of -25, so this value shows that the change does not outlive
    // its scene.
    EXPECT_EQ(Physics::gravity(), Vec3(0, -9.81f, 0));
}

}  // namespace
}  // namespace marbo::game::test
