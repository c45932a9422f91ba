// Floor plates driven by the real cube hopping on and off them, and by pushed blocks through
// EnterCube / ExitCube.
#include "engine/anim/animator.h"
#include "game/mechanics/plates/button_lvl22.h"
#include "game/mechanics/plates/button_lvl8.h"
#include "game/mechanics/plates/button_lvl9.h"
#include "game/mechanics/plates/buttom_lvl7.h"
#include "game/mechanics/plates/cube_no_center_button_top.h"
#include "tests/game/cube_fixture.h"

namespace marbo::game::testing {
namespace {

/// A controller with the bool parameters the plates set, and one state that holds still.
std::shared_ptr<AnimatorController> PlateController() {
    auto c = std::make_shared<AnimatorController>();
    c->name = "PlateTest";
    for (const char* name : {"somethingIsOver", "bool", "on"}) {
        AnimatorParameter p;
        p.name = name;
        c->parameters.push_back(p);
    }
    AnimatorState idle;
    idle.name = "Idle";
    c->states.push_back(idle);
    return c;
}

Animator* AddAnimator(GameObject& o, const AnimatorController* controller) {
    Animator* a = o.AddComponent<Animator>();
    a->controller = controller;
    return a;
}

/// The board of CubeFixture with a plate on the tile (−1, 0), one hop towards −x (key E) from the start and
/// one back towards +x (key Z), and a controlled object "Bridge".
class PlateTest : public CubeFixture {
  protected:
    template <class P>
    P* LoadWithPlate(std::function<void(P&)> setUp = {}) {
        extraObjects = [this, setUp] {
            Animator* bridgeAnim = AddAnimator(*GameObject::Create("Bridge"), controller.get());
            bridge = bridgeAnim;
            GameObject* tile = Tile(-1, 0);
            AddAnimator(*tile, controller.get());
            P* p = tile->AddComponent<P>();
            if constexpr (std::is_base_of_v<PlateBase, P>) p->animatorAfterClick = bridgeAnim;
            if (setUp) setUp(*p);
            plate = tile;
        };
        Load();
        return plate.Get()->GetComponent<P>();
    }
    void HopOn() {
        PressKey(KeyCode::E);
        Seconds(0.6f);
    }
    void HopOff() {
        PressKey(KeyCode::Z);
        Seconds(0.6f);
    }
    bool BridgeOn() const { return bridge.Get()->GetBool("bool"); }
    bool LooksPressed() const { return plate.Get()->GetComponent<Animator>()->GetBool("somethingIsOver"); }

    std::shared_ptr<AnimatorController> controller = PlateController();
    Handle<Animator> bridge;
    Handle<GameObject> plate;
};

struct PlateCase {
    const char* name;
    bool backable;
    bool onAndOff;
    bool onWhileStanding;
    bool onAfterLeaving;
    bool onAfterSecondVisit;  // the cube comes back at once, inside the toggle lock
};

const PlateCase kPlateCases[] = {
    {"hold", true, false, true, false, false},
    {"latch", false, false, true, true, true},
    {"toggle", false, true, true, true, true},
};

TEST_F(PlateTest, HoldLatchAndToggleFollowTheCube) {
    for (const PlateCase& c : kPlateCases) {
        SCOPED_TRACE(c.name);
        LoadWithPlate<cubeNoCenterButtonTop>([&](cubeNoCenterButtonTop& p) {
            p.backable = c.backable;
            p.onAndOff = c.onAndOff;
        });
        EXPECT_FALSE(BridgeOn());
        HopOn();
        EXPECT_EQ(BridgeOn(), c.onWhileStanding);
        EXPECT_TRUE(LooksPressed());
        HopOff();
        EXPECT_EQ(BridgeOn(), c.onAfterLeaving);
        // A toggle plate shows released once the cube is off; a latch plate stays down.
        EXPECT_EQ(LooksPressed(), !c.backable && !c.onAndOff);
        HopOn();
        HopOff();
        EXPECT_EQ(BridgeOn(), c.onAfterSecondVisit);
    }
}

TEST_F(PlateTest, ToggleAcceptsOnePressPerLockAndFlipsBackAfterIt) {
    cubeNoCenterButtonTop* p = LoadWithPlate<cubeNoCenterButtonTop>([](auto& q) { q.onAndOff = true; });
    HopOn();  // accepted at about t0
    EXPECT_TRUE(BridgeOn());
    EXPECT_FALSE(p->available);
    HopOff();
    HopOn();  // about 1.3 s after the first press: inside the lock, only the look changes
    EXPECT_TRUE(BridgeOn());
    EXPECT_TRUE(LooksPressed());
    // About 3.1 s after the first press: its timer has freed the plate, though the second press's has not
    // run out yet.
    Seconds(1.6f);
    EXPECT_TRUE(p->available);
    HopOff();
    HopOn();
    EXPECT_FALSE(BridgeOn());
}

TEST_F(PlateTest, BlockPushedOntoATogglePlateInsideItsLockOnlyPressesItsLook) {
    cubeNoCenterButtonTop* p = LoadWithPlate<cubeNoCenterButtonTop>([](auto& q) { q.onAndOff = true; });
    HopOn();
    HopOff();
    ASSERT_TRUE(BridgeOn());
    p->ExitCube();  // nothing on it: the block's release of an empty plate changes nothing
    p->EnterCube();
    p->ExitCube();
    EXPECT_TRUE(BridgeOn());
    Seconds(3.f);
    p->EnterCube();  // after the lock a block switches the object on (it is on already) ...
    p->ExitCube();   // ... and its leaving switches it off
    EXPECT_FALSE(BridgeOn());
}

TEST_F(PlateTest, HoldPlateStaysDownUntilTheLastOfCubeAndBlockLeaves) {
    cubeNoCenterButtonTop* p = LoadWithPlate<cubeNoCenterButtonTop>([](auto& q) { q.backable = true; });
    p->EnterCube();  // a block arrives
    HopOn();
    EXPECT_EQ(p->pressers(), 2);
    HopOff();
    EXPECT_TRUE(BridgeOn());
    EXPECT_TRUE(LooksPressed());
    p->ExitCube();  // the block is pushed away
    EXPECT_FALSE(BridgeOn());
    EXPECT_FALSE(LooksPressed());

    // The other order: the block leaves while the cube stands on the plate.
    p->EnterCube();
    HopOn();
    p->ExitCube();
    EXPECT_TRUE(BridgeOn());
    HopOff();
    EXPECT_FALSE(BridgeOn());
}

TEST_F(PlateTest, LevelSevenPlateIsPressedByAnyBodyButReleasedOnlyByTheCube) {
    LoadWithPlate<buttomLvl7>();
    GameObject* block = GameObject::Create("Block");
    block->transform().localPosition = {-1, 0.5f, 0};
    block->transform().localScale = {0.6f, 0.6f, 0.6f};
    block->AddComponent<Rigidbody>();
    block->AddComponent<BoxCollider>();
    Seconds(1.f);
    EXPECT_TRUE(BridgeOn());
    GameObject::Destroy(block);
    Seconds(0.5f);
    EXPECT_TRUE(BridgeOn()) << "a block leaving does not release it";
    HopOn();
    HopOff();
    EXPECT_FALSE(BridgeOn());
}

TEST_F(PlateTest, LevelNinePlateSwapsTheBridgesOnce) {
    Handle<GameObject> b1, b2, extra;
    LoadWithPlate<ButtonLvl9>([&](ButtonLvl9& p) {
        b1 = p.bridge1 = GameObject::Create("Bridge1");
        GameObject* second = GameObject::Create("Bridge2");
        GameObject* cubeShown = GameObject::Create("Cube");
        second->SetActive(false);
        cubeShown->SetActive(false);
        b2 = p.bridge2 = second;
        extra = p.cube = cubeShown;
    });
    HopOn();
    EXPECT_FALSE(b1.Get()->activeSelf());
    EXPECT_TRUE(b2.Get()->activeSelf());
    EXPECT_TRUE(extra.Get()->activeSelf());
    EXPECT_TRUE(LooksPressed());
    HopOff();
    b1.Get()->SetActive(true);
    HopOn();
    EXPECT_TRUE(b1.Get()->activeSelf()) << "a second press changes nothing";
}

TEST_F(PlateTest, LevelEightPlateRewritesTheFourCountsAndStaysOn) {
    std::vector<Handle<CubeNoTrap>> safe;
    LoadWithPlate<Buttonlvl8>([&](Buttonlvl8&) {
        for (const char* name : Buttonlvl8::kTileNames) {
            CubeNoTrap* t = GameObject::Create(name)->AddComponent<CubeNoTrap>();
            t->numberTraps = 7;
            safe.emplace_back(t);
        }
    });
    HopOn();
    HopOff();
    EXPECT_TRUE(BridgeOn()) << "the press is never released";
    EXPECT_TRUE(LooksPressed());
    std::vector<int> counts;
    for (const auto& t : safe) counts.push_back(t.Get()->numberTraps);
    EXPECT_EQ(counts, (std::vector<int>{2, 2, 1, 2}));
}

struct StepCase {
    const char* name;
    float start;  // local height of the platform
    bool up;
    float expected;
};

// Ends at yDown = 0 and yUp = 0.6.
const StepCase kStepCases[] = {
    {"middle going up", 0.3f, true, 0.6f},
    {"middle going down", 0.3f, false, 0.f},
    {"at the top going up turns down", 0.6f, true, 0.3f},
    {"at the top going down turns up", 0.6f, false, 0.9f},
    {"below the bottom going down turns up", -0.1f, false, 0.2f},
};

TEST_F(PlateTest, SteppingPlatformMovesOneStepAndTurnsAtItsEnds) {
    for (const StepCase& c : kStepCases) {
        SCOPED_TRACE(c.name);
        Handle<GameObject> moved;
        LoadWithPlate<buttonlvl22>([&](buttonlvl22& p) {
            GameObject* parent = GameObject::Create("Rig");
            parent->transform().localPosition = {0, 5, 0};
            GameObject* platform = GameObject::Create("Platform");
            platform->transform().SetParent(&parent->transform(), false);
            platform->transform().localPosition = {3, c.start, 3};
            moved = p.platform = platform;
            p.up = c.up;
            p.yUp = 0.6f;
            p.yDown = 0.f;
        });
        HopOn();
        Seconds(1.f);
        EXPECT_NEAR(moved.Get()->transform().localPosition.y, c.expected, 1e-4f);
    }
}

}  // namespace
}  // namespace marbo::game::testing
