// The level switches that drive scene objects by name (levels 3 and 4), the level-7 sliding block with its
// side triggers, and the board generator's wiring of single cells.
#include "engine/anim/animator.h"
#include "engine/content/generators.h"
#include "game/board/board_generator.h"
#include "game/mechanics/plates/buttom_ground.h"
#include "game/mechanics/plates/buttom_lvl4.h"
#include "game/mechanics/plates/buttom_small_lvl3.h"
#include "game/mechanics/plates/change_buttom1_lvl4.h"
#include "game/mechanics/plates/unvisible_buttom_lvl3.h"
#include "game/mechanics/slider/laghzesh.h"
#include "game/mechanics/slider/slider_cube_lvl7.h"
#include "tests/game/cube_fixture.h"

namespace marbo::game::testing {
namespace {

// Builds a controller with one parameter per name and a single "Idle" state without transitions.
// The animation itself therefore never reacts, and a bool read back shows what the switches have
// set. Animators take it as a raw pointer, so the caller must keep the returned pointer alive as
// long as the scene uses it.
std::shared_ptr<AnimatorController> Controller(std::initializer_list<const char*> bools) {
    auto c = std::make_shared<AnimatorController>();
    c->name = "SwitchTest";
    for (const char* name : bools) {
        AnimatorParameter p;
        p.name = name;
        c->parameters.push_back(p);
    }
    AnimatorState idle;
    idle.name = "Idle";
    c->states.push_back(idle);
    return c;
}

// Pass `enabled` = false for an object that a switch has to start: the test then reads the enabled
// flag, not a bool, to see that it was started.
Animator* Animated(const char* name, const AnimatorController* controller, bool enabled = true) {
    Animator* a = GameObject::Create(name)->AddComponent<Animator>();
    a->controller = controller;
    a->SetEnabled(enabled);
    return a;
}

/// A trigger volume standing on the tile of a cell of the flat board.
template <class T>
T* TriggerOn(int x, int z) {
    // The box is 0.5 high and centred at 0.25, so it stands on the tile top at height 0 and ends
    // at 0.5. Its half width of 0.3 keeps it within its own cell, so a cube on the next cell is
    // not meant to touch it.
    GameObject* o = GameObject::Create("Trigger");
    o->transform().localPosition = {float(x), 0.25f, float(z)};
    BoxCollider* box = o->AddComponent<BoxCollider>();
    box->isTrigger = true;
    box->size = {0.6f, 0.5f, 0.6f};
    return o->AddComponent<T>();
}

class SwitchTest : public CubeFixture {
  protected:
    // The wait outlasts the hop, so the landing contact is handled before the caller checks. On
    // this board E leads to x - 1, Z to x + 1, C to z + 1 and Q to z - 1.
    void Hop(KeyCode key) {
        PressKey(key);
        Seconds(0.6f);
    }
    // The object must exist and be active, since the result of Find is used unchecked. A disabled
    // Animator is no obstacle: it is the component that is off, not the object.
    bool On(const char* name) const { return GameObject::Find(name)->GetComponent<Animator>()->GetBool("on"); }
    bool Running(const char* name) const { return GameObject::Find(name)->GetComponent<Animator>()->enabled(); }
    std::shared_ptr<AnimatorController> controller = Controller({"on", "bool"});
};

TEST_F(SwitchTest, LevelThreeGroundPlateSmallPlateAndHiddenTrigger) {
    // Filled inside the build step, which runs during Load, and read long after it; that is why it
    // lives outside the lambda.
    Handle<buttomGround> ground;
    extraObjects = [&] {
        for (const char* n : {"cubeAnim", "shine99"}) Animated(n, controller.get());
        for (const char* n : {"BalaRo", "CubeAnimGoUP"}) Animated(n, controller.get(), false);
        ground = Tile(-1, 0)->AddComponent<buttomGround>();
        buttomSmallLvl3* small = Tile(1, 0)->AddComponent<buttomSmallLvl3>();
        small->buttonGround = ground.Get();
        small->shine99 = GameObject::Find("shine99");
        TriggerOn<unvisibleButtomLvl3>(0, 1);
    };
    Load();
    Hop(KeyCode::E);  // onto the ground plate
    EXPECT_TRUE(On("cubeAnim"));
    EXPECT_TRUE(On("shine99"));
    Hop(KeyCode::Z);
    EXPECT_FALSE(On("cubeAnim")) << "the cube leaving releases it";

    // The block is known by its name "pusher", whatever its tag; it is never released by leaving.
    GameObject* block = GameObject::Create("pusher");
    // The block starts above the plate and drops onto it within the second that follows, so the
    // plate sees a landing as it does from the cube.
    block->transform().localPosition = {-1, 0.5f, 0};
    block->transform().localScale = {0.5f, 0.5f, 0.5f};
    block->AddComponent<Rigidbody>();
    block->AddComponent<BoxCollider>();
    Seconds(1.f);
    EXPECT_TRUE(On("cubeAnim"));
    // Destroying the block ends its contact. The short wait gives the plate time to react, so an
    // "on" that is still set shows that this ending is ignored, unlike the cube's leaving above.
    GameObject::Destroy(block);
    Seconds(0.3f);
    EXPECT_TRUE(On("cubeAnim"));

    Hop(KeyCode::Z);  // the small plate locks the ground plate and starts the lift
    EXPECT_FALSE(ground.Get()->available);
    EXPECT_TRUE(Running("BalaRo"));
    // The path is (1,0), (0,0), (-1,0), (0,0). Leaving the unlocked plate cleared "on" earlier, so
    // it would be false again here if the lock did not hold.
    Hop(KeyCode::E);
    Hop(KeyCode::E);  // the locked ground plate ignores the cube both ways
    Hop(KeyCode::Z);
    EXPECT_TRUE(On("cubeAnim"));
    EXPECT_TRUE(On("shine99"));

    // Checked just before the last hop, so that the start seen after it can come from the hidden
    // trigger alone and not from either plate.
    EXPECT_FALSE(Running("CubeAnimGoUP"));
    Hop(KeyCode::C);  // into the hidden trigger
    EXPECT_FALSE(On("cubeAnim"));
    EXPECT_TRUE(Running("CubeAnimGoUP"));
}

TEST_F(SwitchTest, LevelFourBridgeTriggerFiresOnceAndEndTriggerPansTheCamera) {
    Handle<GameObject> bridgeTrigger;
    extraObjects = [&] {
        Animated("PolMove", controller.get());
        Animated("end", controller.get(), false);
        // A handle turns false once its object is destroyed, which lets the test look at the
        // trigger after it has removed itself; a raw pointer would dangle.
        bridgeTrigger = &TriggerOn<changeButtom1lvl4>(-1, 0)->gameObject();
        buttomlvl4* end = TriggerOn<buttomlvl4>(0, 1);
        // The trigger's own object gets an Animator too, next to the separate, disabled one on
        // "end".
        end->gameObject().AddComponent<Animator>()->controller = controller.get();
    };
    Load();
    Hop(KeyCode::E);
    EXPECT_TRUE(GameObject::Find("PolMove")->GetComponent<Animator>()->GetBool("bool"));
    EXPECT_FALSE(bridgeTrigger) << "the trigger removes itself";

    // Back to (0,0), from where C leads into the end trigger at (0,1).
    Hop(KeyCode::Z);
    cameraObject.Get()->GetComponent<CameraFollow>()->SetEnabled(false);  // only the pan moves it now
    // Taken after the follow is switched off and before the key press, so the difference measured
    // later is the pan alone.
    const Vec3 before = cameraObject.Get()->transform().position();
    PressKey(KeyCode::C);
    // Longer than a Hop, because the pan goes on after the landing. The tolerance of 0.001 also
    // means that it has come to rest by then: a pan still under way would miss the distance.
    Seconds(4.f);
    const Vec3 moved = cameraObject.Get()->transform().position() - before;
    EXPECT_NEAR(moved.x, 7.5f, 1e-3f);
    EXPECT_NEAR(moved.y, -1.f, 1e-3f);
    EXPECT_NEAR(moved.z, 0.f, 1e-3f);
    EXPECT_TRUE(Running("end"));
}

TEST_F(SwitchTest, SlidingBlockTellsTheSideTheCubeCameFromAndClearsItOnLeaving) {
    // A controller of its own, as the fixture's one has none of these four names.
    auto params = Controller({"XSideEnter", "ZSideEnter", "XSideExit", "ZSideExit"});
    Handle<Animator> look;
    extraObjects = [&] {
        GameObject* block = Tile(-1, 0);
        look = block->AddComponent<Animator>();
        look.Get()->controller = params.get();
        block->AddComponent<SliderCube_lvl7>();
        // Side triggers on the cells east (along x) and south (along z) of the block, as its children.
        for (auto [x, z, alongX] : {std::tuple{0, 0, true}, {-1, 1, false}}) {
            GameObject* side = GameObject::Create("Side");
            side->transform().SetParent(&block->transform(), false);
            // Set after the parenting and in world coordinates, so the trigger stands on its cell
            // whatever the block's own position is. In the other order the parenting would shift
            // it.
            side->transform().SetPosition({float(x), 0.25f, float(z)});
            side->transform().localScale = {1, 0.5f, 1};
            BoxCollider* box = side->AddComponent<BoxCollider>();
            box->isTrigger = true;
            box->size = {0.6f, 0.5f, 0.6f};
            side->AddComponent<Laghzesh>()->xSideEnter = alongX;
        }
    };
    Load();
    auto is = [&](const char* p) { return look.Get()->GetBool(p); };
    // The cube starts on (0,0), inside the east trigger, so this hop reaches the block from the x
    // side.
    Hop(KeyCode::E);  // onto the block from the east
    EXPECT_TRUE(is("XSideEnter"));
    EXPECT_FALSE(is("ZSideEnter"));
    Hop(KeyCode::Z);
    EXPECT_FALSE(is("XSideEnter"));
    // Two bools differ just when one of them is set. Which of the two it is stays open here.
    EXPECT_NE(is("XSideExit"), is("ZSideExit")) << "leaving sets exactly one exit side";

    Hop(KeyCode::C);
    Hop(KeyCode::E);  // into the south side trigger
    Hop(KeyCode::Q);  // onto the block from the south
    EXPECT_TRUE(is("ZSideEnter"));
    EXPECT_FALSE(is("XSideEnter"));
    // One of the exit flags was set when the cube left the block before; entering again has to
    // clear it, or the block would report both an entry and an old exit.
    EXPECT_FALSE(is("XSideExit"));
    EXPECT_FALSE(is("ZSideExit"));
}

struct CellsCase {
    const char* name;
    const char* cells;
    const char* error;  // empty: expands
};

const CellsCase kCellsCases[] = {
    {"wires one tile", R"({"1,0": {"tag": "cubeNoCenterButtonTop", "components": [{"type": "Platforms"}]}})", ""},
    {"a cell without a tile", R"({"2,0": {"tag": "x"}})", "\"cells\" names a cell that has no tile"},
    {"moving a tile", R"({"1,0": {"position": [0, 0, 0]}})", "cell \"1,0\" in \"cells\" may not set \"position\""},
    {"not an object", R"({"1,0": 3})", "cell \"1,0\" in \"cells\" must be an object"},
};

TEST(BoardGeneratorCells, AddKeysToOneTileOrSayWhatIsWrong) {
    RegisterBoardGenerator();
    for (const CellsCase& c : kCellsCases) {
        SCOPED_TRACE(c.name);
        // The row reads as tiles at x = 0 and x = 1 with tops 0 and 0.3 and a gap at x = 2. Hence
        // "1,0" names the second tile and "2,0" names none.
        nlohmann::json entry = {{"generate", "Board"}, {"rows", {"0 0.3 ."}}, {"cells", nlohmann::json::parse(c.cells)}};
        nlohmann::json out = nlohmann::json::array();
        const std::string error = RunGenerator(entry, out);
        // An empty expectation is found in any text, so this line proves nothing for the case that
        // expands; the exact comparison with "" below does that.
        EXPECT_NE(error.find(c.error), std::string::npos) << error;
        if (*c.error) continue;
        ASSERT_EQ(error, "");
        const auto& tiles = out[0]["children"];
        // The first tile must stay untouched, while the second keeps the name the generator gave
        // it next to the keys added from "cells".
        EXPECT_FALSE(tiles[0].contains("tag"));
        EXPECT_EQ(tiles[1]["tag"], "cubeNoCenterButtonTop");
        EXPECT_EQ(tiles[1]["name"], "Tile (1,0)");
        EXPECT_EQ(tiles[1]["components"][0]["type"], "Platforms");
    }
}

}  // namespace
}  // namespace marbo::game::testing
