/*
 * Swipes the cube into a trigger volume and measures everything that follows against the moment of
 * the touch. LoadFinish hands the fixture a builder for the finish, loads the level and credits
 * two diamonds; a clock on the finish object then records each entry of the cube. The tests step
 * frame by frame, note when camera, lift, win or menu change, and compare those times with the
 * recorded entry. The handles are filled while the scene is built, so the helpers that use them
 * work only after LoadFinish.
 */
#include <gtest/gtest.h>

#include <glm/gtx/quaternion.hpp>
#include <optional>
#include <string>

#include "engine/core/type_builder.h"
#include "engine/render/trail_renderer.h"
#include "game/mechanics/end_sakoo.h"
#include "game/level/end_season_script.h"
#include "tests/game/cube_fixture.h"

using namespace marbo;
using namespace marbo::game;
using namespace marbo::game::testing;

namespace {

// Notes when the cube enters the trigger of its object.
class EntryClock : public Component {
    MARBO_COMPONENT(EntryClock)
  public:
    // Game times of the entries, oldest first; a second entry adds a value and keeps the first.
    std::vector<float> entries;
    void OnTriggerEnter(GameObject& other) override {
        // Filtering by name keeps other bodies, such as a falling crate, out of the record.
        if (other.name == "Player") entries.push_back(Time::time());
    }
};
MARBO_DEFINE_TYPE(EntryClock)

// One frame and a bit: how late a wait in game time may wake, per wait in a row.
constexpr float kLate = 1.f / 60 + 1e-3f;

// The finish: a trigger volume over the tile (-1, 0), the cube's RightForward neighbour, with the
// celebration object "Fireworks" (inactive) and a trail on the cube.
class FinishPlatformTest : public CubeFixture {
  protected:
    // Builds either a normal finish or a season end in the same place. The flags are captured by
    // value, so the builder stays valid whenever the fixture runs it.
    void LoadFinish(bool winMenuAvailable, bool seasonEnd = false) {
        extraObjects = [this, winMenuAvailable, seasonEnd] {
            GameObject* trail = GameObject::Create("Trail");
            trail->transform().SetParent(&player.Get()->transform(), false);
            trail->AddComponent<TrailRenderer>();

            GameObject* fireworks = GameObject::Create("Fireworks");
            // Inactive from the start, so finding it active later proves that the finish switched
            // it on.
            fireworks->SetActive(false);
            GameObject* finish = GameObject::Create(seasonEnd ? "SeasonEnd" : "Finish");
            finish->transform().localPosition = {-1, 0.25f, 0};
            BoxCollider* volume = finish->AddComponent<BoxCollider>();
            volume->isTrigger = true;
            volume->size = {0.8f, 0.5f, 0.8f};
            if (seasonEnd) {
                finish->AddComponent<EndSeasonScript>()->waitSeconds = 3;
            } else {
                EndSakoo* end = finish->AddComponent<EndSakoo>();
                end->god = fireworks;
                end->winMenuAvailable = winMenuAvailable;
            }
            // The clock sits on the finish object itself, so it receives the same trigger event as
            // the script under test.
            clock = finish->AddComponent<EntryClock>();
            godObject = fireworks;
            finishObject = finish;
        };
        Load();
        // With two diamonds collected, a paid win leaves 2 in the wallet and an unpaid ending
        // leaves 0, so the two can be told apart.
        LevelStates::Instance->DiamondCollected(2);
    }

    EndSakoo* end() const { return finishObject.Get()->GetComponent<EndSakoo>(); }
    CameraFollow* follow() const { return cameraObject.Get()->GetComponent<CameraFollow>(); }
    AudioSource* music() const { return GameObject::Find("Music")->GetComponent<AudioSource>(); }
    // Throws if the cube has not entered yet, so a test must wait for the entry before asking.
    float touch() const { return clock.Get()->entries.at(0); }
    // Gives a signed turn about the x axis. The angle of a quaternion carries no sign, so the sign
    // comes from the axis: 23 degrees about -x becomes -23. It is meaningful only for turns about
    // x.
    static float TurnDegrees(const Transform& t) {
        const Quat q = t.rotation();
        return glm::degrees(glm::angle(q)) * (glm::axis(q).x < 0 ? -1.f : 1.f);
    }

    Handle<EntryClock> clock;
    Handle<GameObject> godObject, finishObject;
};

TEST_F(FinishPlatformTest, TheFinishTimeline) {
    LoadFinish(true);
    SwipeBy({100, 100});
    // Gives the swipe up to 60 frames to bring the cube in and stops at the first entry, so t0 is
    // at most about a frame old when the checks begin.
    for (int i = 0; i < 60 && clock.Get()->entries.empty(); ++i) Frames(1);
    ASSERT_EQ(clock.Get()->entries.size(), 1u);
    const float t0 = touch();

    // At once: the run is won and the cube handed over.
    EXPECT_EQ(state(), LevelStates::State::Win);
    EXPECT_FALSE(cube()->GetComponent<PlayerControl>()->enabled());
    EXPECT_FALSE(cube()->GetComponent<PlayerEffect>()->enabled());
    EXPECT_FALSE(cube()->GetComponentInChildren<TrailRenderer>()->enabled());
    EXPECT_FALSE(cube()->GetComponent<AudioSource>()->enabled());
    EXPECT_FALSE(cube()->GetComponent<Rigidbody>()->useGravity);
    EXPECT_TRUE(godObject.Get()->activeSelf());
    EXPECT_FLOAT_EQ(music()->volume(), BackgroundMusic::kLoweredVolume);

    // A swipe after the touch moves nothing.
    Seconds(0.6f);
    const Vec3 landed = cubePosition();
    EXPECT_NEAR(landed.x, -1.f, 1e-3f);
    SwipeBy({-100, 100});
    Seconds(0.6f);
    EXPECT_NEAR(cubePosition().z, 0.f, 1e-3f);
    // Only the swipe that led to the finish is counted; the later one was not even registered as a
    // move.
    EXPECT_EQ(moves(), 1);

    // Each stays empty until its change is first seen, so a change that never happens fails the
    // assertion after the loop instead of passing as time 0.
    std::optional<float> cameraOff, lift, liftEnd;
    Vec3 cameraWhenReleased{0, 0, 0};
    float riseAtWin = 0, turnAtWin = 0;
    while (Time::time() < t0 + 13.f) {
        Frames(1);
        const float now = Time::time();
        if (!cameraOff && !follow()->on) {
            cameraOff = now;
            cameraWhenReleased = cameraObject.Get()->transform().position();
        }
        if (!lift && end()->GoUp) lift = now;
        // GoUp is also false before the lift begins, so the end is looked for only once a start
        // was recorded.
        if (lift && !liftEnd && !end()->GoUp) liftEnd = now;
        // Takes the sample on the first frame after the win; a nonzero rise then keeps later
        // frames from overwriting it.
        if (wins == 1 && winTimes.size() == 1 && riseAtWin == 0) {
            riseAtWin = cubePosition().y - landed.y;
            turnAtWin = TurnDegrees(cube()->transform());
        }
        // The music must stay lowered for the full 12 s and is left unchecked in the last second,
        // during which it returns.
        if (now < t0 + 12.f) {
            EXPECT_FLOAT_EQ(music()->volume(), BackgroundMusic::kLoweredVolume) << now - t0;
        }
    }
    ASSERT_TRUE(cameraOff && lift && liftEnd);
    // A single wait wakes between 0 and kLate too late. Centring the expected value on half of
    // that, with half as tolerance, accepts exactly 2 s to 2 s + kLate.
    EXPECT_NEAR(*cameraOff - t0, 2.f + kLate / 2, kLate / 2);
    EXPECT_NEAR(*lift - t0, 2.5f + kLate / 2, kLate / 2);
    ASSERT_EQ(wins, 1);
    // The win comes after two waits in a row, so the lateness can add up to twice kLate.
    EXPECT_NEAR(winTimes[0] - t0, 4.8f + kLate, kLate);
    // Lifted 1 unit and turned 10 degrees per second of physics steps, for 6 s.
    EXPECT_NEAR(riseAtWin, 2.3f, 0.03f);
    // The lift starts at 2.5 s and the win comes at 4.8 s, so 2.3 s of lifting give 2.3 units and
    // 23 degrees.
    EXPECT_NEAR(turnAtWin, 23.f, 0.3f);
    EXPECT_NEAR(*liftEnd - t0, 8.5f, 0.05f);
    EXPECT_NEAR(cubePosition().y - landed.y, 6.f, 0.03f);
    EXPECT_NEAR(TurnDegrees(cube()->transform()), 60.f, 0.3f);
    EXPECT_NEAR(cubePosition().x, landed.x, 1e-3f);
    // The camera stayed where it was when it let go; the music came back; the win paid and stored.
    EXPECT_EQ(cameraObject.Get()->transform().position(), cameraWhenReleased);
    EXPECT_FLOAT_EQ(music()->volume(), 0.8f);
    EXPECT_TRUE(entry.IsGetFirstStar());
    EXPECT_EQ(ResourceManager::Instance->GetDiamond(), 2);
    EXPECT_EQ(ActiveSceneName(), "level");
}

TEST_F(FinishPlatformTest, WithoutAWinPanelTheMainMenuLoadsAndNothingIsAwarded) {
    LoadFinish(false);
    SwipeBy({100, 100});
    for (int i = 0; i < 60 && clock.Get()->entries.empty(); ++i) Frames(1);
    // The time is copied now because the clock disappears with the level once the menu loads.
    const float t0 = touch();
    std::optional<float> menu;
    while (!menu && Time::time() < t0 + 9.f) {
        Frames(1);
        if (ActiveSceneName() == "Start") {
            menu = Time::time();
        } else {
            // The win state is checked only while the level is still the active scene.
            EXPECT_EQ(state(), LevelStates::State::Win);
        }
    }
    ASSERT_TRUE(menu);
    // Three waits in a row allow up to three times kLate; the window is centred on half of that.
    EXPECT_NEAR(*menu - t0, 7.8f + 1.5f * kLate, 1.5f * kLate);
    EXPECT_EQ(wins, 0);
    EXPECT_FALSE(entry.IsGetFirstStar());
    EXPECT_FALSE(entry.IsGetSecondStar());
    // The manager may not exist in the menu scene, which counts as an empty wallet; the stored
    // value is checked separately below.
    EXPECT_EQ(ResourceManager::Instance ? ResourceManager::Instance->GetDiamond() : 0, 0);
    EXPECT_EQ(PlayerPrefs::GetInt("Diamond"), 0);
}

TEST_F(FinishPlatformTest, ASecondEntryRepeatsAndTheMusicWaitsForTheLastLowering) {
    LoadFinish(true);
    SwipeBy({100, 100});
    for (int i = 0; i < 60 && clock.Get()->entries.empty(); ++i) Frames(1);
    const float t0 = touch();
    // The lift carries the cube out of the volume; put it back in once it is well above.
    while (Time::time() < t0 + 6.f) Frames(1);
    // About 3.5 s of lifting have passed, so the cube is clear of the volume and putting it back
    // makes a new entry.
    ASSERT_GT(cubePosition().y, 2.f);
    cube()->transform().SetPosition({-1, RestHeight(0), 0});
    Frames(3);
    ASSERT_EQ(clock.Get()->entries.size(), 2u);
    const float t1 = clock.Get()->entries[1];
    // Both lowerings are still open. The first runs out about 12 s after t0, but the music may
    // return only when the second ends, about 12 s after t1.
    EXPECT_EQ(GameObject::Find("Music")->GetComponent<BackgroundMusic>()->loweringCount(), 2);

    while (Time::time() < t1 + 13.f) {
        Frames(1);
        if (Time::time() < t1 + 12.f) {
            EXPECT_FLOAT_EQ(music()->volume(), BackgroundMusic::kLoweredVolume) << Time::time() - t0;
        }
    }
    ASSERT_EQ(wins, 2);
    EXPECT_NEAR(winTimes[0] - t0, 4.8f + kLate, kLate);
    EXPECT_NEAR(winTimes[1] - t1, 4.8f + kLate, kLate);
    EXPECT_EQ(state(), LevelStates::State::Win);
    EXPECT_FLOAT_EQ(music()->volume(), 0.8f);
}

TEST_F(FinishPlatformTest, AnotherBodyChangesNothing) {
    LoadFinish(true);
    GameObject* crate = GameObject::Create("Crate");
    crate->transform().localPosition = {-1, 1.5f, 0};
    crate->transform().localScale = {0.3f, 0.3f, 0.3f};
    crate->AddComponent<Rigidbody>();
    crate->AddComponent<BoxCollider>();
    // Nine seconds outlast the win at 4.8 s and the menu load at 7.8 s, so a delayed reaction to
    // the crate would show too.
    Seconds(9.f);
    // The volume reaches from y = 0 to 0.5, so a centre below 0.5 proves that the crate really got
    // inside and the checks below mean something.
    ASSERT_LT(crate->transform().position().y, 0.5f) << "fell into the volume";
    EXPECT_EQ(state(), LevelStates::State::Playing);
    EXPECT_TRUE(cube()->GetComponent<PlayerControl>()->enabled());
    EXPECT_TRUE(cube()->GetComponent<Rigidbody>()->useGravity);
    EXPECT_FALSE(godObject.Get()->activeSelf());
    EXPECT_FLOAT_EQ(music()->volume(), 0.8f);
    EXPECT_TRUE(follow()->on);
    EXPECT_FALSE(end()->GoUp);
    EXPECT_EQ(wins, 0);
    EXPECT_EQ(ActiveSceneName(), "level");
}

TEST_F(FinishPlatformTest, TheSeasonEndReturnsToTheMenuWithoutAWin) {
    LoadFinish(true, true);
    SwipeBy({100, 100});
    for (int i = 0; i < 60 && clock.Get()->entries.empty(); ++i) Frames(1);
    const float t0 = touch();
    std::optional<float> menu;
    while (!menu && Time::time() < t0 + 5.f) {
        Frames(1);
        if (ActiveSceneName() == "Start") {
            menu = Time::time();
        } else {
            // Unlike a normal finish, the season end never sets the win state during its wait.
            EXPECT_EQ(state(), LevelStates::State::Playing);
        }
    }
    ASSERT_TRUE(menu);
    EXPECT_NEAR(*menu - t0, 3.f + kLate / 2, kLate / 2);
    EXPECT_EQ(wins, 0);
    EXPECT_FALSE(entry.IsGetFirstStar());
    EXPECT_EQ(PlayerPrefs::GetInt("Diamond"), 0);
}

}  // namespace
