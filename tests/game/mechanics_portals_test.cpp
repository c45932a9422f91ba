/*
 * Drives the cube into trigger volumes and measures, in game time from the first visible reaction,
 * when its input goes and returns and when it is set down at the exit. The extraObjects callback
 * has to be assigned before Load(), because the gate and exit handles get their values when it
 * runs. EnterGate() then yields the time zero that the Until() deadlines refer to. Paired
 * deadlines lie 0.05 s, about three frames, before and after an expected event. The party tests
 * add a second portal and two music sources, and call OnTriggerEnter directly where no real
 * contact is needed.
 */
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "engine/anim/animator.h"
#include "engine/anim/animator_controller.h"
#include "game/mechanics/easter_egg_portal.h"
#include "game/mechanics/next_pos.h"
#include "game/mechanics/portal.h"
#include "tests/game/cube_fixture.h"

using namespace marbo;
using namespace marbo::game;
using namespace marbo::game::testing;

namespace {

// The cube starts on (0, 0) of the flat 3 × 3 board; a trigger volume "Gate" stands on the tile (-1, 0)
// and a marker "Exit" above the tile (1, 1), at the cube's rest height.
class PortalTest : public CubeFixture {
  protected:
    void SetUp() override {
        CubeFixture::SetUp();
        look.parameters = {{"bool", AnimatorParameterType::Bool}};
    }

    GameObject* MakeGate() {
        GameObject* gate = GameObject::Create("Gate");
        gate->transform().localPosition = {-1, RestHeight(0), 0};
        BoxCollider* volume = gate->AddComponent<BoxCollider>();
        volume->isTrigger = true;
        volume->size = {0.4f, 0.4f, 0.4f};
        gateObject = gate;
        return gate;
    }
    GameObject* MakeExit() {
        GameObject* exit = GameObject::Create("Exit");
        exit->transform().localPosition = kExit;
        exitObject = exit;
        return exit;
    }
    portal* Portal() const { return gateObject.Get()->GetComponent<portal>(); }
    bool InputOn() const { return cube()->GetComponent<PlayerControl>()->enabled(); }
    // Needs an Animator on the gate, so a test that builds the gate without one must not call
    // this.
    bool Transporting() const { return gateObject.Get()->GetComponent<Animator>()->GetBool("bool"); }
    float DistanceTo(const Vec3& p) const { return glm::distance(cubePosition(), p); }

    /// Hops onto the gate and runs frames until something reacts to the cube (at most a second).
    double EnterGate(const std::function<bool()>& reacted) {
        // This swipe goes one tile towards -x, so from (0, 0) the hop ends on the gate's tile (-1,
        // 0).
        SwipeBy(kRightForward);
        // The condition is tested before each frame, so the returned time is that of the frame
        // showing the reaction, not of the swipe.
        for (int i = 0; i < 60 && !reacted(); ++i) Frames(1);
        EXPECT_TRUE(reacted()) << "the cube never reached the gate";
        return Time::timeAsDouble();
    }
    /// Runs frames until `seconds` of game time have passed since `since`.
    void Until(double since, double seconds) {
        while (Time::timeAsDouble() < since + seconds - 1e-6) Frames(1);
    }

    const Vec3 kExit{1, RestHeight(0), 1};
    const Vec3 kGateTop{-1, RestHeight(0), 0};
    // Animators receive its address, so it has to outlive the frames a test runs; a local inside
    // the callback would dangle.
    AnimatorController look;
    Handle<GameObject> gateObject, exitObject;
};

// The portal is fully wired but `free` keeps its default; the next test differs in setup just by
// setting it.
TEST_F(PortalTest, AClosedPortalNeitherMovesTheCubeNorTakesItsInput) {
    extraObjects = [this] {
        portal* p = MakeGate()->AddComponent<portal>();
        p->otherPortal = MakeExit();
        gateObject.Get()->AddComponent<Animator>()->controller = &look;
        p->thisAnimator = gateObject.Get()->GetComponent<Animator>();
    };
    Load();
    SwipeBy(kRightForward);
    // 150 frames are 2.5 s, well past the 1.4 s at which a free portal moves the cube. Checking
    // every frame also catches input that is lost only briefly.
    for (int i = 0; i < 150; ++i) {
        Frames(1);
        ASSERT_TRUE(InputOn());
        ASSERT_FALSE(Transporting());
    }
    EXPECT_LT(DistanceTo(kGateTop), 0.05f);
}

TEST_F(PortalTest, AFreePortalTakesTheInputForASecondAndPlacesTheCubeAtTheExitAt1_4s) {
    extraObjects = [this] {
        portal* p = MakeGate()->AddComponent<portal>();
        p->free = true;
        p->otherPortal = MakeExit();
        gateObject.Get()->AddComponent<Animator>()->controller = &look;
        p->thisAnimator = gateObject.Get()->GetComponent<Animator>();
    };
    Load();
    // Losing the input is the sign of entry here, so the times below count from that frame.
    const double entry = EnterGate([this] { return !InputOn(); });
    EXPECT_TRUE(Transporting());
    Until(entry, 0.95);
    EXPECT_FALSE(InputOn());
    Until(entry, 1.05);
    EXPECT_TRUE(InputOn());
    Until(entry, 1.35);
    // Gate and exit are 2 tiles apart in x and 1 in z, about 2.24 in all, so a cube still on the
    // gate clears this limit easily.
    EXPECT_GT(DistanceTo(kExit), 1.f) << "not yet at the exit";
    Until(entry, 1.45);
    EXPECT_LT(DistanceTo(kExit), 0.05f);
    // The animator flag outlasts the placement: still set at 1.45 s, cleared by 1.95 s.
    EXPECT_TRUE(Transporting());
    Until(entry, 1.95);
    EXPECT_FALSE(Transporting());
    Seconds(1.f);
    EXPECT_LT(DistanceTo(kExit), 0.05f) << "the cube stands at the exit";
    EXPECT_TRUE(Portal()->free) << "a portal stays open";
}

TEST_F(PortalTest, AHopStartedBetween1_0And1_4sIsCountedAndTheCubeStillEndsAtTheExit) {
    extraObjects = [this] {
        portal* p = MakeGate()->AddComponent<portal>();
        p->free = true;
        p->otherPortal = MakeExit();
    };
    Load();
    const double entry = EnterGate([this] { return !InputOn(); });
    // Read after the entry hop has begun, so the comparison below concerns the second swipe alone.
    const int movesBefore = moves();
    // 1.1 s falls in the gap after the input returns at 1.0 s and before the cube is placed at 1.4
    // s.
    Until(entry, 1.1);
    SwipeBy(kLeftBack);
    EXPECT_TRUE(jump()->IsHopping()) << "the swipe starts a hop";
    EXPECT_EQ(moves(), movesBefore + 1);
    Until(entry, 1.45);
    EXPECT_LT(DistanceTo(kExit), 0.05f);
    Seconds(1.f);
    EXPECT_LT(DistanceTo(kExit), 0.05f) << "the dropped hop does not pull the cube back";
    EXPECT_FALSE(jump()->IsHopping());
    // Landing on (0, 1) shows that the hop logic took the exit as its new starting cell; a stale
    // cell from before the transport would lead elsewhere.
    SwipeBy(kRightForward);  // the hop rules carry on from the exit: (1, 1) to (0, 1)
    Seconds(1.f);
    EXPECT_LT(DistanceTo({0, RestHeight(0), 1}), 0.05f);
}

TEST_F(PortalTest, AJumpPointPlacesTheCubeAfter0_6sAndLeavesItsInputOn) {
    AnimatorController spin;
    extraObjects = [this, &spin] {
        NextPos* jumpPoint = MakeGate()->AddComponent<NextPos>();
        jumpPoint->nextPos = MakeExit();
        jumpPoint->player = player;
        Animator* a = gateObject.Get()->AddComponent<Animator>();
        a->controller = &spin;
        // Starts disabled so that its being switched on marks the entry. The input cannot serve as
        // that sign, since a jump point leaves it on.
        a->SetEnabled(false);
    };
    Load();
    Animator* a = gateObject.Get()->GetComponent<Animator>();
    const double entry = EnterGate([a] { return a->enabled(); });
    Until(entry, 0.55);
    EXPECT_GT(DistanceTo(kExit), 1.f);
    EXPECT_TRUE(InputOn());
    Until(entry, 0.65);
    EXPECT_LT(DistanceTo(kExit), 0.05f);
    EXPECT_TRUE(InputOn());
}

// The party portal on the gate leads into the area "Party" (inactive, with its song); the level music is the
// fixture's "Music". A second portal "Back" leads out again to the gate.
class PartyPortalTest : public PortalTest {
  protected:
    void SetUp() override {
        PortalTest::SetUp();
        extraObjects = [this] {
            GameObject* area = GameObject::Create("Party");
            AudioSource* song = area->AddComponent<AudioSource>();
            song->SetClip(MakeClip("party", 30));
            song->SetLoop(true);
            // Inactive from the start, so the area becoming active can serve as the sign that the
            // party portal has fired.
            area->SetActive(false);
            easterEggPortal* in = MakeGate()->AddComponent<easterEggPortal>();
            in->target = MakeExit();
            in->easterArea = area;
            in->goToParty = true;
            GameObject* back = GameObject::Create("Back");
            easterEggPortal* out = back->AddComponent<easterEggPortal>();
            // Works because MakeGate() ran earlier in this callback; before that gateObject is
            // empty. "Back" gets no collider, so its trigger has to be called by hand.
            out->target = gateObject;
            out->easterArea = area;
        };
    }
    /// Loads the level and gives both portals the level music.
    void LoadParty() {
        Load();
        In()->levelMusic = LevelMusic();
        Out()->levelMusic = LevelMusic();
    }
    easterEggPortal* In() const { return gateObject.Get()->GetComponent<easterEggPortal>(); }
    easterEggPortal* Out() const { return GameObject::Find("Back")->GetComponent<easterEggPortal>(); }
    AudioSource* LevelMusic() const { return GameObject::Find("Music")->GetComponent<AudioSource>(); }
    // The setup never assigns partySong; the portal has to find it itself, which is why the test
    // asserts that it is not null before using it.
    AudioSource* Song() const { return In()->partySong.Get(); }
};

TEST_F(PartyPortalTest, SwitchesToThePartySongAndBack) {
    LoadParty();
    ASSERT_NE(Song(), nullptr);
    EXPECT_TRUE(LevelMusic()->isPlaying());
    EnterGate([this] { return Song()->gameObject().activeSelf(); });
    EXPECT_FALSE(LevelMusic()->enabled());
    EXPECT_FALSE(LevelMusic()->isPlaying());
    EXPECT_TRUE(Song()->isPlaying());
    Seconds(1.f);
    EXPECT_LT(DistanceTo(kExit), 0.05f);

    // goToParty was left at its default on this portal, which makes it the way out: the same
    // handler now swaps the two music sources the other way.
    Out()->OnTriggerEnter(*cube());
    EXPECT_TRUE(LevelMusic()->enabled());
    EXPECT_TRUE(LevelMusic()->isPlaying()) << "the level music is heard again";
    EXPECT_FALSE(Song()->enabled());
    EXPECT_FALSE(Song()->isPlaying());
}

TEST_F(PartyPortalTest, MovesAnyBodyOnceForEachEntry) {
    LoadParty();
    GameObject* crate = GameObject::Create("Crate");
    crate->transform().localPosition = {0, 3, -1};
    // Kinematic, so gravity cannot move it and a change of position comes from the portal or from
    // this test.
    crate->AddComponent<Rigidbody>()->isKinematic = true;
    crate->AddComponent<BoxCollider>();
    In()->OnTriggerEnter(*crate);
    Seconds(0.3f);
    // With entries at 0 and 0.3 s and a delay of 0.6 s, the moves fall due at 0.6 and 0.9 s; the
    // checks run at about 0.65 and 0.95 s.
    In()->OnTriggerEnter(*crate);  // a second entry within 0.6 s
    Seconds(0.35f);
    EXPECT_LT(glm::distance(crate->transform().position(), kExit), 0.01f) << "the first entry's move";
    // Taken away from the exit again, as otherwise the second move could not be told from the
    // first.
    crate->transform().SetPosition({0, 3, -1});
    Seconds(0.3f);
    EXPECT_LT(glm::distance(crate->transform().position(), kExit), 0.01f) << "the second entry's move";
}

}  // namespace
