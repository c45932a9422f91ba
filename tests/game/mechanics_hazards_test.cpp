/*
 * Checks a launcher that shoots homing meteors at the cube, and the bridge trigger that pauses it.
 * The fixture puts the launcher's builder into extraObjects; a test that needs a roof, shield or
 * pad wraps that builder in its own before loading. Meteors are followed by counting them frame by
 * frame, their ends by counting active explosion copies and reading where these stand. The timing
 * tests set the countdown by hand and rely on a pause lasting 5 s.
 */
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "engine/anim/animator.h"
#include "engine/anim/animator_controller.h"
#include "engine/physics/sphere_collider.h"
#include "game/mechanics/bridge.h"
#include "game/mechanics/random_shoot.h"
#include "game/mechanics/shahab.h"
#include "tests/game/cube_fixture.h"

using namespace marbo;
using namespace marbo::game;
using namespace marbo::game::testing;

namespace {

// The cube stands on (0, 0) of the flat board. The launcher "Launcher" shoots copies of the inactive meteor
// template "Meteor" (a kinematic trigger sphere carrying Shahab, homing on the cube) from the point
// "LaunchPoint" 6 units above the tile (0, -1); each meteor leaves its own copy of the inactive explosion
// "Blast" where it ends.
class MeteorTest : public CubeFixture {
  protected:
    void SetUp() override {
        CubeFixture::SetUp();
        extraObjects = [this] { MakeLauncher(); };
    }

    void MakeLauncher() {
        GameObject* blast = GameObject::Create("Blast");
        blast->SetActive(false);
        GameObject* meteor = GameObject::Create("Meteor");
        Rigidbody* body = meteor->AddComponent<Rigidbody>();
        body->isKinematic = true;
        body->useGravity = false;
        SphereCollider* volume = meteor->AddComponent<SphereCollider>();
        volume->isTrigger = true;
        volume->radius = 0.15f;
        Shahab* homing = meteor->AddComponent<Shahab>();
        homing->player = player;
        homing->expoSample = blast;
        // Deactivated once it is fully set up: the template neither flies nor enters the count in
        // Meteors(), so only launched copies are counted.
        meteor->SetActive(false);
        GameObject* point = GameObject::Create("LaunchPoint");
        point->transform().localPosition = {0, 6, -1};
        GameObject* launcher = GameObject::Create("Launcher");
        launcherObject = launcher;
        RandomShoot* shoot = launcher->AddComponent<RandomShoot>();
        shoot->p1 = point;
        shoot->expo = meteor;
    }

    RandomShoot* Launcher() const { return launcherObject.Get()->GetComponent<RandomShoot>(); }
    int Meteors() const { return static_cast<int>(GameObject::FindObjectsOfType<Shahab>().size()); }
    int Blasts() const {
        int n = 0;
        // The template has the same name as its copies, so the active flag tells them apart.
        for (GameObject* o : SceneManager::GetActiveScene().GetRootGameObjects())
            if (o->name == "Blast" && o->activeSelf()) ++n;
        return n;
    }
    /// A static solid box of `size` centred at `at`.
    static GameObject* MakeBox(const char* name, const Vec3& at, const Vec3& size, bool trigger = false) {
        GameObject* box = GameObject::Create(name);
        box->transform().localPosition = at;
        box->transform().localScale = size;
        box->AddComponent<BoxCollider>()->isTrigger = trigger;
        return box;
    }
    /// Runs physics-stepped frames until the next meteor has been launched (at most `seconds`).
    bool UntilLaunch(float seconds) {
        const int before = Meteors();
        // The added frame covers the fraction cut off by int. Returning in the very frame of the
        // launch lets callers measure its time.
        for (int i = 0; i < int(seconds / kFrame) + 1; ++i) {
            Frames(1);
            if (Meteors() > before) return true;
        }
        return false;
    }

    Handle<GameObject> launcherObject;
};

TEST_F(MeteorTest, TheFirstMeteorLeavesAfter6_5sHomesOnTheCubeAndLosesTheLevel) {
    Load();  // one second already run
    // Load has used 1 s of the 6.5 s: after 5.4 s more the clock is at 6.4 s and nothing has left;
    // the next 0.2 s take it past the launch.
    EXPECT_FALSE(UntilLaunch(5.4f));
    EXPECT_TRUE(UntilLaunch(0.2f)) << "6.5 s after the start";
    Seconds(2.f);
    EXPECT_EQ(loses, 1);
    EXPECT_EQ(state(), LevelStates::State::Lose);
    EXPECT_EQ(Meteors(), 0) << "removed at its first contact";
    EXPECT_EQ(Blasts(), 1);
}

TEST_F(MeteorTest, AnythingButTheCubeExplodesItAndTheLevelGoesOn) {
    // A copy of the fixture's builder, taken before extraObjects is overwritten; without calling
    // it there would be no launcher.
    const auto build = extraObjects;
    extraObjects = [build] {
        build();
        // The roof spans z from -1.5 to 0.5, so it cuts the path from the launch point at z = -1
        // down to the cube at z = 0.
        MakeBox("Roof", {0, 2.5f, -0.5f}, {2, 0.2f, 2});
    };
    Load();
    ASSERT_TRUE(UntilLaunch(6.f));
    Seconds(1.f);
    EXPECT_EQ(Meteors(), 0);
    EXPECT_EQ(Blasts(), 1);
    EXPECT_GT(GameObject::Find("Blast")->transform().position().y, 2.f) << "at the roof";
    EXPECT_EQ(loses, 0);
    EXPECT_EQ(state(), LevelStates::State::Playing);
}

TEST_F(MeteorTest, TheShieldLetsMeteorsThroughWhilePlayingAndStopsThemOnceTheLevelHasEnded) {
    const auto build = extraObjects;
    extraObjects = [build] {
        build();
        MakeBox("EndGameSheild", {0, 2.5f, -0.5f}, {2, 0.2f, 2}, true);
    };
    // While playing, the meteor passes the shield and loses the level below it; after a win it
    // ends at the shield, so its blast stands above 2 and no loss is counted.
    for (const LevelStates::State end : {LevelStates::State::Playing, LevelStates::State::Win}) {
        SCOPED_TRACE(static_cast<int>(end));
        Time::SetTimeScale(1);  // the loss of the first run stopped the clock
        Load();
        LevelStates::Instance->state = end;
        ASSERT_TRUE(UntilLaunch(6.f));
        Seconds(1.f);
        EXPECT_EQ(Meteors(), 0);
        const bool passed = loses == 1;
        EXPECT_EQ(passed, end == LevelStates::State::Playing);
        EXPECT_EQ(GameObject::Find("Blast")->transform().position().y > 2.f,
                  end != LevelStates::State::Playing);
    }
}

TEST_F(MeteorTest, TwoPausesTwoSecondsApartAllowLaunchingFiveSecondsAfterTheFirst) {
    Load();
    // The countdown would end at 2 s, inside the first pause. The second pause starts then and by
    // itself would last to 7 s, yet the launch comes at 5 s, when the first ends: nothing up to
    // 4.9 s, a meteor by 5.1 s.
    Launcher()->t = 2.f;
    Launcher()->stopShoot();
    const double first = Time::timeAsDouble();
    Seconds(2.f);
    Launcher()->stopShoot();
    EXPECT_FALSE(UntilLaunch(2.9f));
    ASSERT_TRUE(UntilLaunch(0.2f));
    EXPECT_NEAR(Time::timeAsDouble() - first, 5.0, 0.05) << "the countdown ran out long before";
    EXPECT_FLOAT_EQ(Launcher()->t, RandomShoot::kInterval);
}

TEST_F(MeteorTest, AfterAPauseLongerThanTheCountdownTheMeteorLeavesAtTheFirstStep) {
    Load();
    // 0.5 - 5 = -4.5 by the end of the pause, hence the bound of -4 below.
    Launcher()->t = 0.5f;
    Launcher()->stopShoot();
    while (!Launcher()->isOn) Frames(1);
    EXPECT_LT(Launcher()->t, -4.f) << "the countdown ran on during the pause";
    EXPECT_EQ(Meteors(), 0);
    // fixedTime changes only when a physics step runs, so the loop passes over frames without one
    // and stops after the first that has one.
    const float lastStep = Time::fixedTime();
    while (Time::fixedTime() == lastStep) {
        EXPECT_EQ(Meteors(), 0);
        Frames(1);
    }
    EXPECT_EQ(Meteors(), 1) << "launched by the first physics step after the pause";
}

TEST_F(MeteorTest, TheBridgeTriggerStartsTheBridgeAndPausesTheLauncherOnEachEntry) {
    AnimatorController rise;
    const auto build = extraObjects;
    extraObjects = [this, build, &rise] {
        // Runs first, since it fills launcherObject, which the pad needs below.
        build();
        GameObject* span = GameObject::Create("Span");
        Animator* a = span->AddComponent<Animator>();
        a->controller = &rise;
        a->SetEnabled(false);
        GameObject* pad = MakeBox("Pad", {-1, RestHeight(0), 0}, {0.4f, 0.4f, 0.4f}, true);
        bridge* b = pad->AddComponent<bridge>();
        b->bridge1 = span;
        b->shooter = launcherObject;
    };
    Load();
    SwipeBy({100, 100});  // onto the pad
    for (int i = 0; i < 60 && Launcher()->isOn; ++i) Frames(1);
    // Taken at the first entry. The second follows two hops later, after about 1.2 s, so its own
    // pause would still be running at entry + 5.
    const double entry = Time::timeAsDouble();
    EXPECT_TRUE(GameObject::Find("Span")->GetComponent<Animator>()->enabled());
    EXPECT_FALSE(Launcher()->isOn);
    SwipeBy({-100, -100});  // off and on again
    Seconds(0.6f);
    SwipeBy({100, 100});
    Seconds(0.6f);
    EXPECT_FALSE(Launcher()->isOn);
    while (Time::timeAsDouble() < entry + 5.0) Frames(1);
    EXPECT_TRUE(Launcher()->isOn) << "the first pause has ended, the second still runs";
}

}  // namespace
