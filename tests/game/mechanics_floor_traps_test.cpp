/*
 * Plays floor mechanics with a cube on a small board: collapsing floor cubes, exploding tiles,
 * tiles that show a number and a moving platform. A test stores a builder in extraObjects and Load
 * runs it, so the builder must be set before loading. Swipes then move the cube while helpers
 * advance frames, and the assertions read the scripts, animators and transforms. A swipe of (100,
 * 100) takes the cube one tile towards -x, and (-100, -100) one tile towards +x.
 */
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/anim/animator_controller.h"
#include "engine/anim/animator_service.h"
#include "engine/physics/box_collider.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "game/hud/number_monitor.h"
#include "game/mechanics/cube_no_trap.h"
#include "game/mechanics/expo_lvl6.h"
#include "game/mechanics/level_random.h"
#include "game/mechanics/lvl6_cubes.h"
#include "game/mechanics/move_and_back_lvl5.h"
#include "tests/game/cube_fixture.h"

using namespace marbo;
using namespace marbo::game;
using namespace marbo::game::testing;

namespace {

// Built once on first use and kept in a static, so the raw pointer each Animator receives stays
// valid across tests and reloads. Floor cubes switch "red", the platform switches "Move".
const AnimatorController& FloorController() {
    static const std::unique_ptr<AnimatorController> controller = [] {
        auto load = LoadAnimatorController(nlohmann::json::parse(R"({"type": "AnimatorController",
            "name": "Floor", "parameters": [{"name": "red", "type": "Bool"}, {"name": "Move", "type": "Bool"}],
            "states": [{"name": "Idle"}]})"));
        EXPECT_TRUE(load.ok()) << load.error;
        return std::move(load.asset);
    }();
    return *controller;
}

bool Bool(const GameObject* o, const char* parameter) {
    return o->GetComponent<Animator>()->GetBool(parameter);
}

/// A floor cube of the collapsing floor: a ground tile tagged "ground1" on a kinematic body, whose centre
/// stands at `y`.
GameObject* MakeFloorCube(const std::string& name, Vec3 at, int layer) {
    GameObject* o = MakeTile({0, 0, 0});
    o->name = name;
    o->tag = "ground1";
    o->transform().localPosition = at;
    // Kinematic keeps gravity from pulling the cube down while it waits; the drop is recognised by
    // this flag going false.
    o->AddComponent<Rigidbody>()->isKinematic = true;
    o->AddComponent<Animator>()->controller = &FloorController();
    o->AddComponent<lvl6Cubes>()->layer = layer;
    return o;
}

class FloorTrapTest : public CubeFixture {
  protected:
    void SetUp() override {
        CubeFixture::SetUp();
        InstallAnimators(*engine);
    }
    /// The flat board without the tile (-1, 0), which `make` may fill.
    static std::vector<TileCell> BoardWithoutLeftTile() {
        std::vector<TileCell> tiles;
        for (const TileCell& t : FlatBoard())
            if (!(t.x == -1 && t.z == 0)) tiles.push_back(t);
        return tiles;
    }
    static lvl6Cubes* Floor(const char* name) { return GameObject::Find(name)->GetComponent<lvl6Cubes>(); }
    /// Steps frames until `done` holds or `seconds` have passed; false when it never held.
    bool StepUntil(const std::function<bool()>& done, float seconds) {
        // The time limit becomes a whole number of frames. The condition is tested before each
        // frame, so one that already holds costs no frame and leaves the clock where it is.
        for (int i = 0; i < std::lround(seconds / kFrame); ++i) {
            if (done()) return true;
            Frames(1);
        }
        return done();
    }
};

// Layer 1 is stepped on, so layer 3 is the one two ahead and layer 2 must stay down. Later
// deadlines count from the first touch: the rise is over after 2 s, the stepped-on cube drops at 3
// s, and the second visit falls in between.
TEST_F(FloorTrapTest, SteppedOnFloorCubeReddensRaisesTwoRowsAheadOnceAndDropsTheCube) {
    extraObjects = [] {
        MakeFloorCube("Step", {-1, -1, 0}, 1);
        // Hidden far below: two of the row two ahead, one of the next row.
        MakeFloorCube("AheadA", {6, -8, 0}, 3);
        MakeFloorCube("AheadB", {8, -8, 0}, 3);
        MakeFloorCube("Next", {10, -8, 0}, 2);
    };
    Load(BoardWithoutLeftTile());
    SwipeBy({100, 100});  // onto the floor cube
    ASSERT_TRUE(StepUntil([] { return Floor("Step")->destroy; }, 1.f));
    const float touched = Time::time();
    EXPECT_TRUE(Bool(GameObject::Find("Step"), "red"));
    // Either cube of the row, or both, may be chosen, so the test asks for at least one and later
    // looks at the height of those that fly.
    EXPECT_TRUE(Floor("AheadA")->fly || Floor("AheadB")->fly);
    EXPECT_FALSE(Floor("Next")->fly);
    EXPECT_TRUE(Floor("Step")->layerCubes.empty()) << "the scratch list is emptied";

    Seconds(1.f);
    for (const char* name : {"AheadA", "AheadB"}) {
        if (Floor(name)->fly) {
            EXPECT_EQ(GameObject::Find(name)->transform().position().y, lvl6Cubes::kPlaceHeight);
        }
    }
    EXPECT_EQ(GameObject::Find("Next")->transform().position().y, -8.f);

    SwipeBy({-100, -100});  // off again, and back on once the rise is over
    // Waits to 2.2 s: past the 2 s rise, yet early enough for a hop back that ends before the 3 s
    // drop.
    ASSERT_TRUE(StepUntil([&] { return Time::time() - touched > 2.2f; }, 3.f));
    EXPECT_FALSE(Floor("AheadA")->fly || Floor("AheadB")->fly) << "a rise lasts 2 s";
    SwipeBy({100, 100});
    // 2.9 s is just before the drop and leaves the hop about 0.7 s. The second landing has
    // happened by then, so a rise started by it would show.
    ASSERT_TRUE(StepUntil([&] { return Time::time() - touched > 2.9f; }, 1.f));
    EXPECT_NEAR(cubePosition().x, -1.f, 0.05f) << "back on the floor cube";
    EXPECT_FALSE(Floor("AheadA")->fly || Floor("AheadB")->fly) << "a second touch raises nothing";
    EXPECT_TRUE(GameObject::Find("Step")->GetComponent<Rigidbody>()->isKinematic) << "3 s to leave it";

    // It falls with the cube on it: the run is lost once, and the frozen clock fires nothing after.
    ASSERT_TRUE(StepUntil([this] { return loses > 0; }, 4.f));
    EXPECT_FALSE(GameObject::Find("Step")->GetComponent<Rigidbody>()->isKinematic);
    Seconds(3.f);
    EXPECT_EQ(loses, 1);
    EXPECT_EQ(state(), LevelStates::State::Lose);
}

// Which layers chooseCube raises from a cube of `layer`, among cubes of layers 1 to 6 (or only `present`).
struct ChooseCase {
    int layer;
    // A layer missing here gets no cubes, which lets a case aim at a layer that does not exist.
    std::set<int> present;
    std::set<int> raised;
};

class ChooseCubeLayers : public FloorTrapTest, public ::testing::WithParamInterface<ChooseCase> {};

TEST_P(ChooseCubeLayers, RaisesOnlyTheLayerTwoAheadCappedAtSix) {
    extraObjects = [] {
        for (int layer = 1; layer <= 6; ++layer)
            for (int i = 0; i < 2; ++i)
                if (GetParam().present.count(layer))
                    MakeFloorCube("L" + std::to_string(layer) + "." + std::to_string(i),
                                  {float(5 + i), -8, float(layer)}, layer);
        MakeFloorCube("Chooser", {-5, -8, 0}, GetParam().layer);
    };
    Load();
    Floor("Chooser")->chooseCube();
    // Collects layers, not cubes: raising one or both of a pair gives the same set.
    std::set<int> raised;
    for (GameObject* o : GameObject::FindGameObjectsWithTag("ground1"))
        if (o->GetComponent<lvl6Cubes>()->fly) raised.insert(o->GetComponent<lvl6Cubes>()->layer);
    EXPECT_EQ(raised, GetParam().raised);
}

// The target is min(layer + 2, 6): 1 gives 3, 4 gives 6, and 5 and 6 would give 7 and 8 but are
// held at 6. In the last case layer 2 aims at 4, which has no cubes, so nothing rises, and neither
// 3 nor 5 is taken instead.
INSTANTIATE_TEST_SUITE_P(Mechanics, ChooseCubeLayers,
                         ::testing::Values(ChooseCase{1, {1, 2, 3, 4, 5, 6}, {3}},
                                           ChooseCase{4, {1, 2, 3, 4, 5, 6}, {6}},
                                           ChooseCase{5, {1, 2, 3, 4, 5, 6}, {6}},
                                           ChooseCase{6, {1, 2, 3, 4, 5, 6}, {6}},
                                           ChooseCase{2, {1, 2, 3, 5, 6}, {}}));

TEST_F(FloorTrapTest, RisingCubeClimbsFiveUnitsASecondAndStopsAtItsPlace) {
    // Start heights and where one physics step leaves them.
    const std::vector<std::pair<float, float>> cases = {
        {-8.f, -8.f + 5.f * 0.02f}, {-4.7f, lvl6Cubes::kPlaceHeight}, {-4.f, lvl6Cubes::kPlaceHeight}};
    extraObjects = [&] {
        for (size_t i = 0; i < cases.size(); ++i)
            MakeFloorCube("C" + std::to_string(i), {float(5 + i), cases[i].first, 0}, 3);
    };
    Load();
    for (size_t i = 0; i < cases.size(); ++i) Floor(("C" + std::to_string(i)).c_str())->fly = true;
    // A frame exactly one fixed step long, so the climb advances once: 5 * 0.02 = 0.1, from -8 to
    // -7.9. The other two starts must end on the place itself, not a step past it.
    engine->Frame(Time::fixedDeltaTime());
    for (size_t i = 0; i < cases.size(); ++i)
        EXPECT_NEAR(GameObject::Find("C" + std::to_string(i))->transform().position().y, cases[i].second, 1e-5f)
            << "from " << cases[i].first;
    // Brackets the 2 s limit: at 0.02 + 1.5 = 1.52 s the cube is at its place with the flag still
    // set, at 2.12 s the flag is cleared.
    Seconds(1.5f);
    EXPECT_EQ(GameObject::Find("C0")->transform().position().y, lvl6Cubes::kPlaceHeight);
    EXPECT_TRUE(Floor("C0")->fly);
    Seconds(0.6f);
    EXPECT_FALSE(Floor("C0")->fly) << "a rise ends 2 s after its first step";
}

class ExplodingTileTest : public FloorTrapTest {
  protected:
    /// Two exploding tiles over (-1, 0) and (1, 0), made before the level's random choice.
    void LoadTiles(uint32_t seed) {
        // The seed must be set before Load, because the random choice is drawn while the level
        // loads.
        Random::InitState(seed);
        extraObjects = [this] {
            GameObject* shape = GameObject::Create("PlayerShape");
            shape->transform().SetParent(&cube()->transform(), false);
            shape->AddComponent<MeshRenderer>()->material()->SetColor("_EmissionColor", {1, 1, 1, 1});
            std::vector<expoLvl6*> tiles;
            // Tile 1 stands at x = -1 and tile 2 at x = 1, both at the height of a resting cube,
            // so a landing cube enters the trigger.
            for (int no : {1, 2}) {
                GameObject* tile = GameObject::Create("Expo" + std::to_string(no));
                tile->transform().localPosition = {no == 1 ? -1.f : 1.f, RestHeight(0), 0};
                BoxCollider* box = tile->AddComponent<BoxCollider>();
                box->isTrigger = true;
                box->size = {0.6f, 0.4f, 0.6f};
                expoLvl6* expo = tile->AddComponent<expoLvl6>();
                expo->no = no;
                expo->player = cube();
                GameObject* burst = GameObject::Create("Burst" + std::to_string(no));
                ParticleSystem* particles = burst->AddComponent<ParticleSystem>();
                // Without this the burst would play on loading, and isPlaying could not tell
                // whether a tile had gone off.
                particles->playOnAwake = false;
                expo->partic = burst;
                tiles.push_back(expo);
            }
            // The chooser is created after the tiles, so creation order alone would not guarantee
            // that it has drawn before they read it.
            GameObject* chooser = GameObject::Create("Rand");
            chooser->AddComponent<game::random>();
            for (expoLvl6* expo : tiles) expo->Rand = chooser;
        };
        Load();
    }
    int Choice() const { return GameObject::Find("Rand")->GetComponent<game::random>()->rand; }
    Color Glow() const {
        return GameObject::Find("PlayerShape")->GetComponent<MeshRenderer>()->material()->GetColor("_EmissionColor");
    }
    bool Burst(int no) const {
        return GameObject::Find("Burst" + std::to_string(no))->GetComponent<ParticleSystem>()->isPlaying();
    }
};

// Reloads the level for twelve seeds. In each run exactly one tile is live, the one whose number
// equals the choice, and over all runs both numbers must turn up.
TEST_F(ExplodingTileTest, TheChoiceIsMadeBeforeTheTilesReadItWithEitherValue) {
    std::set<int> seen;
    for (uint32_t seed = 1; seed <= 12; ++seed) {
        LoadTiles(seed);
        const int choice = Choice();
        ASSERT_TRUE(choice == 1 || choice == 2) << choice;
        seen.insert(choice);
        EXPECT_EQ(GameObject::Find("Expo1")->GetComponent<expoLvl6>()->fire, choice == 1);
        EXPECT_EQ(GameObject::Find("Expo2")->GetComponent<expoLvl6>()->fire, choice == 2);
    }
    EXPECT_EQ(seen.size(), 2u);
}

TEST_F(ExplodingTileTest, OnlyTheLiveTileExplodesAndPutsOutTheGlow) {
    LoadTiles(3);
    const bool leftLive = Choice() == 1;
    // First onto the dead tile, then onto the live one; neither loses the level.
    SwipeBy(leftLive ? Vec2(-100, -100) : Vec2(100, 100));
    Seconds(1.f);
    EXPECT_FALSE(Burst(1) || Burst(2));
    EXPECT_EQ(Glow(), (Color{1, 1, 1, 1}));
    // The first of two equal hops only returns to (0, 0); the second lands on the live tile.
    SwipeBy(leftLive ? Vec2(100, 100) : Vec2(-100, -100));
    Seconds(0.6f);
    SwipeBy(leftLive ? Vec2(100, 100) : Vec2(-100, -100));
    Seconds(0.6f);
    EXPECT_TRUE(Burst(Choice()));
    // 3 - Choice() is the other tile: 1 gives 2 and 2 gives 1.
    EXPECT_FALSE(Burst(3 - Choice()));
    EXPECT_EQ(Glow(), (Color{0, 0, 0, 1}));
    EXPECT_EQ(loses, 0);
}

TEST_F(FloorTrapTest, SafeTileShowsItsNumberWhenTheCubeLands) {
    extraObjects = [this] {
        GameObject* display = GameObject::Create("Display");
        for (int i = 1; i <= NumberMonitor::kCells; ++i)
            GameObject::Create("Sell_" + std::to_string(i))->transform().SetParent(&display->transform(), false);
        display->AddComponent<NumberMonitor>();
        Tile(-1, 0)->AddComponent<CubeNoTrap>()->numberTraps = 3;
        Tile(1, 0)->AddComponent<CubeNoTrap>()->numberTraps = 2;
    };
    Load();
    NumberMonitor* display = GameObject::Find("Display")->GetComponent<NumberMonitor>();
    EXPECT_EQ(CubeNoTrap::monitor().Get(), display);
    EXPECT_EQ(display->previousNumber, -1) << "nothing shown before the cube lands on a safe tile";
    SwipeBy({100, 100});
    Seconds(0.7f);
    EXPECT_EQ(display->previousNumber, 3);
    EXPECT_TRUE(display->IsCellLit(0));
    // Two hops: back to (0, 0), which carries no number, then on to the tile numbered 2.
    SwipeBy({-100, -100});
    Seconds(0.7f);
    SwipeBy({-100, -100});
    Seconds(0.7f);
    EXPECT_EQ(display->previousNumber, 2);
}

TEST_F(FloorTrapTest, MovingPlatformCarriesTheCubeOnTopWhileItRides) {
    constexpr float kTopY = 1.1f;  // from the platform's centre to the riding cube's centre
    extraObjects = [] {
        GameObject* platform = MakeTile({-1, 0, 0});
        platform->name = "Platform";
        platform->AddComponent<Animator>()->controller = &FloorController();
        // A second box on the tile: the riding volume over its top.
        BoxCollider* ride = platform->AddComponent<BoxCollider>();
        // A trigger, so it notes the cube without holding it up; in the tile's own units it spans
        // heights 0.525 to 0.675 above the centre.
        ride->isTrigger = true;
        ride->center = {0, 0.6f, 0};
        ride->size = {0.6f, 0.15f, 0.6f};
        platform->AddComponent<MoveAndBacklvl5>()->topY = kTopY;
    };
    Load(BoardWithoutLeftTile());
    GameObject* platform = GameObject::Find("Platform");
    SwipeBy({100, 100});
    Seconds(0.6f);
    EXPECT_TRUE(Bool(platform, "Move"));
    // The platform glides half a unit a second towards -x; the cube keeps to its top.
    for (int i = 0; i < 90; ++i) {
        // The test moves the platform and leaves the cube alone, so a cube that keeps up within
        // 0.03 must have been carried.
        platform->transform().Translate({-0.5f * kFrame, 0, 0});
        Frames(1);
    }
    const Vec3 top = platform->transform().position() + Vec3(0, kTopY, 0);
    EXPECT_NEAR(cubePosition().x, top.x, 0.03f);
    EXPECT_NEAR(cubePosition().y, top.y, 0.03f);
    EXPECT_NEAR(platform->GetComponent<MoveAndBacklvl5>()->topCenter.x, top.x, 0.03f);
    // The same ninety steps in reverse bring the platform home, so that the next hop finds (0, 0)
    // one tile away.
    for (int i = 0; i < 90; ++i) {
        platform->transform().Translate({0.5f * kFrame, 0, 0});
        Frames(1);
    }
    Seconds(0.3f);
    SwipeBy({-100, -100});  // off, onto (0, 0)
    Seconds(0.8f);
    EXPECT_NEAR(cubePosition().x, 0.f, 0.05f);
    EXPECT_FALSE(Bool(platform, "Move"));
    EXPECT_EQ(loses, 0);
}

}  // namespace
