// Paths of coloured cubes stepped on by the real cube: counting, the red reset, and what each level's
// checker opens and undoes.
#include "engine/anim/animator.h"
#include "game/mechanics/paths/cube_checker_lvl16.h"
#include "game/mechanics/paths/cube_checker_lvl29.h"
#include "game/mechanics/paths/cube_codes.h"
#include "game/mechanics/paths/way_cube_checker_lvl17.h"
#include "game/mechanics/paths/way_cube_checker_lvl19.h"
#include "game/mechanics/paths/way_cube_cheker1_lvl20.h"
#include "game/mechanics/tiles/lvl19.h"
#include "tests/game/cube_fixture.h"

namespace marbo::game::testing {
namespace {

// A controller with a single state; what the tests need from it is the parameter "bool", which
// switches the level 17 stair.
std::shared_ptr<AnimatorController> BoolController() {
    auto c = std::make_shared<AnimatorController>();
    c->name = "PathTest";
    AnimatorParameter p;
    p.name = "bool";
    c->parameters.push_back(p);
    AnimatorState idle;
    idle.name = "Idle";
    c->states.push_back(idle);
    return c;
}

//   z=1:        C(-2,1)  R(-3,1) red
//   z=0: B(-2,0) A(-1,0) start(0,0)
std::vector<TileCell> PathBoard() {
    return {{0, 0, 0}, {-1, 0, 0}, {-2, 0, 0}, {-2, 1, 0}, {-3, 1, 0}};
}

enum class Kind { Lvl17, Lvl19, Lvl29 };

class PathTest : public CubeFixture {
  protected:
    // Builds the same path for one of three checkers that share the base CountingWayChecker; they
    // differ in the field that receives the animator to be opened. The handles checker, opens and
    // stairAnim are filled while Load runs the builder, so they are usable only once this returns.
    void LoadPath(Kind kind) {
        extraObjects = [this, kind] {
            GameObject* way = GameObject::Create("Checker");
            GameObject* opened = GameObject::Create("Opened");
            Animator* anim = opened->AddComponent<Animator>();
            anim->controller = controller.get();
            // Disabled at first: opening the way means enabling this animator, which is what
            // Open() reads.
            anim->SetEnabled(false);
            opens = anim;
            CountingWayChecker* c = nullptr;
            if (kind == Kind::Lvl17) {
                auto* k = way->AddComponent<WayCubeChecker_lvl17>();
                GameObject* stair = GameObject::Create("Stair");
                // Level 17 has a second animator for its stair. It is driven by the flag instead
                // of being enabled, so the stair can be lowered again while the opened animator
                // keeps running.
                Animator* s = stair->AddComponent<Animator>();
                s->controller = controller.get();
                k->animator = s;
                k->riseAnimator = anim;
                stairAnim = s;
                c = k;
            } else if (kind == Kind::Lvl19) {
                c = way->AddComponent<WayCubeChecker_lvl19>();
                static_cast<WayCubeChecker_lvl19*>(c)->animator = anim;
            } else {
                c = way->AddComponent<CubeCheckerlvl29>();
                static_cast<CubeCheckerlvl29*>(c)->grennCubesAnime = anim;
            }
            // Three of the path's four cubes are green, so each of them must be stepped on before
            // the way opens.
            c->numToActive = 3;
            c->grayMat = gray;
            checker = c;
            for (auto [x, z] : {std::pair{-1, 0}, {-2, 0}, {-2, 1}, {-3, 1}}) {
                GameObject* tile = Tile(x, z);
                tile->AddComponent<MeshRenderer>();
                CubeCodes* code = tile->AddComponent<CubeCodes>();
                code->greenMat = green;
                code->redMat = red;
                code->red = x == -3;
                code->cubeChecker = c;
            }
        };
        Load(PathBoard());
    }
    // 0.6 s lets the hop finish before the next key. On this board E moves towards -x, Z towards
    // +x, C towards +z and Q towards -z.
    void Hop(KeyCode key) {
        PressKey(key);
        Seconds(0.6f);
    }
    // Returns the address of the shared material, so a comparison asks for the very object handed
    // to the cube, not for an equal colour.
    const Material* Look(int x, int z) const { return Tile(x, z)->GetComponent<MeshRenderer>()->sharedMaterial().get(); }
    uint32_t count() const { return checker.Get()->numOfActiveCube; }
    bool Open() const { return opens.Get()->enabled(); }

    // The animators hold a plain pointer to this controller, so the fixture must own it for as
    // long as the level runs.
    std::shared_ptr<AnimatorController> controller = BoolController();
    std::shared_ptr<Material> gray = Material::Create("gray"), green = Material::Create("green"),
                              red = Material::Create("red");
    Handle<CountingWayChecker> checker;
    Handle<Animator> opens;
    Handle<Animator> stairAnim;
};

TEST_F(PathTest, ThirdDistinctGreenCubeOpensTheWayAndARedCubeResetsIt) {
    for (Kind kind : {Kind::Lvl17, Kind::Lvl19, Kind::Lvl29}) {
        SCOPED_TRACE(static_cast<int>(kind));
        LoadPath(kind);
        // All four cubes, the red one included, are on the checker's list, and a reset greys the
        // whole path.
        ASSERT_EQ(checker.Get()->cubes.size(), 4u);
        Hop(KeyCode::E);  // A
        Hop(KeyCode::E);  // B
        Hop(KeyCode::Z);  // A again: already green, not counted twice
        Hop(KeyCode::E);  // B again
        EXPECT_EQ(count(), 2u);
        EXPECT_FALSE(Open());
        Hop(KeyCode::C);  // C, the third distinct cube
        EXPECT_EQ(count(), 3u);
        EXPECT_TRUE(Open());
        if (kind == Kind::Lvl17) {
            EXPECT_TRUE(stairAnim.Get()->GetBool("bool"));
        }
        EXPECT_EQ(Look(-1, 0), green.get());

        Hop(KeyCode::E);  // R: shows red, counts nothing
        EXPECT_EQ(Look(-3, 1), red.get());
        EXPECT_EQ(count(), 3u);
        // The reset has to come before the landing is counted: the count goes from 3 to 0, then C
        // makes it 1 and turns green. In the opposite order C would end grey and the count would
        // be 0.
        Hop(KeyCode::Z);  // off R: the whole path greys, the red cube too; landing on C counts it anew
        EXPECT_EQ(Look(-3, 1), gray.get());
        EXPECT_EQ(Look(-1, 0), gray.get());
        EXPECT_EQ(Look(-2, 0), gray.get());
        EXPECT_EQ(Look(-2, 1), green.get());
        EXPECT_EQ(count(), 1u);
        EXPECT_TRUE(Open()) << "a reset leaves the opened way running";
        if (kind == Kind::Lvl17) {
            EXPECT_FALSE(stairAnim.Get()->GetBool("bool")) << "level 17 lowers its stair";
        }
        Hop(KeyCode::Q);  // B again after the reset: counted anew
        EXPECT_EQ(count(), 2u);
        EXPECT_EQ(Look(-2, 0), green.get());
    }
}

// Covers two checkers that answer a reset in different ways: one keeps what it has opened, the
// other switches its block off. DisabelAll is called directly here instead of stepping off a red
// cube.
TEST_F(CubeFixture, LevelSixteenOpensItsPortalForGoodAndLevelTwentyFreezesItsBlockOnAReset) {
    Handle<CubeCheckerlvl16> way16;
    Handle<WayCubeCheker1_lvl20> way20;
    Handle<portal> gate;
    Handle<MovableCubeScript> block;
    std::shared_ptr<Material> frozen = Material::Create("frozen");
    extraObjects = [&] {
        GameObject* p = GameObject::Create("Portal");
        gate = p->AddComponent<portal>();
        GameObject* flare = GameObject::Create("PortalFlare");
        flare->SetActive(false);
        auto* c16 = GameObject::Create("Checker16")->AddComponent<CubeCheckerlvl16>();
        c16->portal = gate.Get();
        c16->portalFlare = flare;
        // With a threshold of one, a single landing is enough to open the portal.
        c16->numToActive = 1;
        way16 = c16;

        GameObject* b = GameObject::Create("Block");
        block = b->AddComponent<MovableCubeScript>();
        auto* c20 = GameObject::Create("Checker20")->AddComponent<WayCubeCheker1_lvl20>();
        c20->movableCube = block.Get();
        c20->rendererMC[0] = b->AddComponent<MeshRenderer>();
        c20->materialD = frozen;
        way20 = c20;
        // The two path cubes lie on either side of the start tile, so one walk along x visits both
        // checkers. The pair type names their common interface, because the two pointers have
        // different classes.
        for (auto [x, checker] : {std::pair<int, IScriptWayGreen*>{-1, c16}, {1, c20}}) {
            CubeCodes* code = Tile(x, 0)->AddComponent<CubeCodes>();
            code->cubeChecker = checker;
        }
    };
    Load();
    PressKey(KeyCode::E);  // the level-16 path cube
    Seconds(0.6f);
    EXPECT_TRUE(gate.Get()->free);
    way16.Get()->DisabelAll();
    EXPECT_TRUE(gate.Get()->free) << "a reset leaves the portal open";
    EXPECT_EQ(way16.Get()->numOfActiveCube, 0u);

    // Two hops in the same direction: first back to (0, 0), then onto (1, 0).
    PressKey(KeyCode::Z);
    Seconds(0.6f);
    PressKey(KeyCode::Z);  // the level-20 path cube counts nothing
    Seconds(0.6f);
    EXPECT_NEAR(cubePosition().x, 1.f, 0.01f);
    EXPECT_TRUE(block.Get()->enabled());
    way20.Get()->DisabelAll();
    EXPECT_FALSE(block.Get()->enabled()) << "a reset freezes the block";
    EXPECT_EQ(block.Get()->GetComponent<MeshRenderer>()->sharedMaterial(), frozen);
}

// The renderer is switched off before the script is added. It must still be off after the load,
// come on with the landing and stay on when the cube leaves.
TEST_F(CubeFixture, RevealedTileShowsAtTheFirstTouchAndStays) {
    extraObjects = [this] {
        MeshRenderer* mesh = Tile(-1, 0)->AddComponent<MeshRenderer>();
        mesh->SetEnabled(false);
        Tile(-1, 0)->AddComponent<lvl19>();
    };
    Load();
    MeshRenderer* mesh = Tile(-1, 0)->GetComponent<MeshRenderer>();
    EXPECT_FALSE(mesh->enabled());
    PressKey(KeyCode::E);
    Seconds(0.6f);
    EXPECT_TRUE(mesh->enabled());
    PressKey(KeyCode::Z);
    Seconds(0.6f);
    EXPECT_TRUE(mesh->enabled());
}

}  // namespace
}  // namespace marbo::game::testing
