/*
 * Checks decorative components by building a small scene, running a few frames and reading back
 * emission colours, material colours or positions. A test assigns `build` and calls Load(), whose
 * scene callback empties `glows` and then runs `build`, so entries of `glows` belong to the latest
 * load. Components that pick colours at random are loaded again under many seeds, with the
 * generator seeded before each load so that a failure can be repeated.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/input/input_system.h"
#include "engine/input/scripted_input_source.h"
#include "engine/render/mesh_renderer.h"
#include "engine/ui/rect_transform.h"
#include "game/mechanics/ground_shine_change.h"
#include "game/mechanics/ground_shine_change_start.h"
#include "game/mechanics/light_of_each_lvl.h"
#include "game/mechanics/shetab_sang_back.h"
#include "game/mechanics/shine_pow.h"
#include "tests/support/game_test.h"

using namespace marbo;
using namespace marbo::game;

namespace {

// Glow colours keep red, green and blue on a 0 to 255 scale with alpha 1. The tests compare them
// exactly, so they must equal the components' own values.
const Color kPink{255, 0, 164, 1}, kCyan{0, 245, 240, 1}, kLime{186, 255, 0, 1}, kRed{255, 0, 0, 1};
const Color kNone{0, 0, 0, 1};

// One scene "decor" whose objects are made by `build`; glow objects are boxes with their own material.
class SceneryTest : public marbo::game::test::GameTest {
  protected:
    void SetUp() override {
        GameTest::SetUp();
        engine = std::make_unique<Engine>();
        auto source = std::make_unique<ScriptedInputSource>();
        // Taken before ownership moves to the engine; the pointer stays usable only while the
        // engine keeps the source.
        input = source.get();
        InstallInput(*engine, std::move(source));
        // `build` is looked up at load time, so a test can replace it and load the same scene
        // again.
        engine->RegisterScene("decor", [this](Scene&, std::string&) {
            glows.clear();
            if (build) build();
            return true;
        });
    }
    // A failed ASSERT leaves just this helper; the calling test carries on.
    void Load() { ASSERT_TRUE(engine->LoadSceneNow("decor")); }
    GameObject* Glow(const std::string& tag) {
        GameObject* o = GameObject::Create("Glow " + std::to_string(glows.size()));
        // The strip tests use the tag "groundShine" and never hand their objects over; the chase
        // is given its objects directly, so its tag is arbitrary.
        o->tag = tag;
        o->AddComponent<MeshRenderer>();
        glows.emplace_back(o);
        return o;
    }
    static Color Emission(const Handle<GameObject>& o) {
        return o.Get()->GetComponent<MeshRenderer>()->activeMaterial().GetColor("_EmissionColor");
    }

    std::unique_ptr<Engine> engine;
    ScriptedInputSource* input = nullptr;
    std::function<void()> build;
    std::vector<Handle<GameObject>> glows;
};

TEST_F(SceneryTest, ASingleGlowStripTakesPinkOrCyanEverySecondAndNoStripsIsNoWork) {
    build = [] { GameObject::Create("Glows")->AddComponent<groundShineChange>(); };
    Load();  // no glow objects: nothing to do, nothing breaks
    // About 2.2 s, long enough to pass the one-second recolouring twice with an empty list.
    Frames(130);

    build = [this] {
        Glow("groundShine");
        GameObject::Create("Glows")->AddComponent<groundShineChange>();
    };
    int pink = 0, cyan = 0;
    for (uint32_t seed = 1; seed <= 40; ++seed) {
        Random::InitState(seed);
        Load();
        Frames(1);
        const Color c = Emission(glows[0]);
        pink += c == kPink;
        cyan += c == kCyan;
        ASSERT_TRUE(c == kPink || c == kCyan) << "seed " << seed;
    }
    // At 7 in 9, 40 seeds give about 31 pink and 9 cyan, so both checks have a wide margin.
    EXPECT_GT(pink, cyan) << "pink is the common colour (7 in 9)";
    EXPECT_GT(cyan, 0);
}

TEST_F(SceneryTest, StartFlagsColourTheStripsWhenCreatedAndTheLastSetFlagWins) {
    build = [this] {
        Glow("groundShine");
        groundShineChange* c = GameObject::Create("Glows")->AddComponent<groundShineChange>();
        // Set after AddComponent has returned, so the start colour has to be applied later in the
        // load for the flags to count.
        c->yellow = true;
        c->green = true;
    };
    Load();  // created, not yet started: only the start colour is on
    EXPECT_TRUE(Emission(glows[0]) == (Color{50, 255, 10, 1}));
}

TEST_F(SceneryTest, PairRunsColourOnlyPairsWhoseSecondStripExists) {
    for (int count : {1, 2}) {
        SCOPED_TRACE(std::to_string(count) + " strips");
        build = [this, count] {
            for (int i = 0; i < count; ++i) Glow("groundShine");
            GameObject::Create("Glows")->AddComponent<groundShineChangeStart>();
        };
        for (uint32_t seed = 1; seed <= 30; ++seed) {
            Random::InitState(seed);
            Load();
            Frames(1);
            const Color first = Emission(glows[0]);
            // Any other colour on a lone strip would mean that a pair had begun without its second
            // half. With two strips, a lime first one must have a red partner in the same frame.
            if (count == 1) {
                EXPECT_TRUE(first == kNone || first == kCyan) << "a lone strip never starts a pair";
            } else if (first == kLime) {
                EXPECT_TRUE(Emission(glows[1]) == kRed);
            }
        }
    }
}

TEST_F(SceneryTest, ASpecificLevelColourIgnoresTheList) {
    auto mat = Material::Create("Main");
    auto sprite = Material::Create("MainSprite");
    // Captures locals by reference, so Load() has to run while this test body is still active.
    build = [&] {
        LightOfEachLvl* light = GameObject::Create("Theme")->AddComponent<LightOfEachLvl>();
        light->mainMat = mat;
        light->mainSpriteMat = sprite;
        light->isSpecificColor = true;
        // Plain red, clearly different from the expected blue, so use of the list would show.
        light->colors = {{255, 0, 0, 255}};
    };
    Load();
    Frames(1);
    const Color expected{98 / 255.f, 188 / 255.f, 1.f, 1.f};
    EXPECT_TRUE(mat->color == expected);
    EXPECT_TRUE(sprite->color == expected);
}

TEST_F(SceneryTest, TheTiltParallaxStopsALayerOnceItReachesItsEnd) {
    Handle<RectTransform> back, front;
    build = [&] {
        GameObject* a = GameObject::Create("Back");
        back = a->AddComponent<RectTransform>();
        // 0.04 short of the end at 180. The first step of 0.05 gives 180.01 and the layer stops;
        // three steps would have given 180.11.
        back.Get()->anchoredPosition = {179.96f, 0};
        a->AddComponent<ShetabSangBack>()->isBackground = true;
        GameObject* b = GameObject::Create("Front");
        front = b->AddComponent<RectTransform>();
        b->AddComponent<ShetabSangBack>();
    };
    Load();
    InputEvent tilt;
    tilt.kind = InputEventKind::Acceleration;
    tilt.vector = {0.5f, 0, -1};  // clamped to 0.1
    // Scheduled for the next frame, so all three frames below run with the tilt.
    input->Add(Time::frameCount() + 1, tilt);
    Frames(3);
    EXPECT_FLOAT_EQ(back.Get()->anchoredPosition.x, 179.96f + 0.05f) << "one step past 180, then it stays";
    // Three steps of -0.1 / 3 add up to -0.1; this layer starts at 0, far from an end, and keeps
    // moving.
    EXPECT_NEAR(front.Get()->anchoredPosition.x, -0.1f / 3.f * 3.f, 1e-4f) << "the front layer moves against";
}

TEST_F(SceneryTest, TheLightChaseStartsWhenTheCubeEntersAndRunsAlongTheGrounds) {
    Handle<ShinePow> chase;
    build = [&] {
        ShinePow* pow = GameObject::Create("Chase")->AddComponent<ShinePow>();
        pow->grounds = {Glow("x"), Glow("x"), Glow("x")};
        chase = pow;
    };
    Load();
    // Frames without an entry come first, to show that the chase does not start by itself.
    Frames(5);
    EXPECT_TRUE(Emission(glows[0]) == kNone);
    chase.Get()->OnTriggerEnter(*GameObject::Create("Player"));
    Frames(1);
    const Color blue{0, 50, 240, 1};
    EXPECT_TRUE(Emission(glows[0]) == blue);
    Frames(20);  // 0.33 s: the band has moved on to the second ground while new chases keep the first lit
    EXPECT_TRUE(Emission(glows[1]) == blue);
    // After 21 frames, about 0.35 s, the band has not yet reached the third ground, which shows
    // that the grounds light in turn and not together.
    EXPECT_TRUE(Emission(glows[2]) == kNone);
}

}  // namespace
