// lvl20 as shipped: stepping off the red path cube before the block is on its plate freezes the block (its
// look changes and a bump no longer moves it), so the board's one lesson holds in the real scene wiring.
#include <gtest/gtest.h>

#include <string>

#include "engine/content/content.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/input/input_script.h"
#include "engine/render/mesh_renderer.h"
#include "engine/runtime/runtime.h"
#include "engine/store/player_prefs.h"
#include "game/game_setup.h"
#include "game/mechanics/movable_cube_script.h"
#include "tests/support/frames.h"

namespace marbo::game::test {
namespace {

using marbo::test::kFrame;

TEST(PathFreeze, LeavingTheRedCubeBeforePushingFreezesTheBlockOfLevelTwenty) {
    Log::SetQuiet(true);
    RegisterEngineTypes();
    RegisterGameTypes();
    for (const std::string& p : LoadContent(MARBO_CONTENT_DIR)) ADD_FAILURE() << p;
    // Round the block by the west, over the red cube at (2,3) and off it, back, then bump the block from
    // (2,4) towards +x.
    const InputScript script = ParseInputScript(
        "30 swipe RightForward\n60 swipe LeftForward\n90 swipe RightForward\n120 swipe RightForward\n"
        "150 swipe LeftForward\n180 swipe LeftForward\n210 swipe LeftForward\n260 swipe RightBack\n"
        "290 swipe RightBack\n320 swipe LeftBack\n");
    ASSERT_TRUE(script.ok()) << script.error;
    PlayerPrefs::InstallFreshMemoryStore();
    Engine engine;
    RuntimeOptions options;
    options.headless = true;
    options.contentDir = MARBO_CONTENT_DIR;
    options.seed = 1;
    options.inputEvents = script.events;
    ASSERT_EQ(InstallRuntime(engine, options), "");
    Content::Get().RegisterScenes(engine);
    ASSERT_TRUE(engine.LoadSceneNow("lvl20"));
    for (int frame = 0; frame < 200; ++frame) engine.Frame(kFrame);

    GameObject* block = GameObject::Find("Block");
    ASSERT_NE(block, nullptr);
    const Vec3 start = block->transform().position();
    EXPECT_TRUE(block->GetComponent<MovableCubeScript>()->enabled())
        << "not frozen before the red cube is left";
    for (int frame = 200; frame < 420; ++frame) engine.Frame(kFrame);

    EXPECT_FALSE(block->GetComponent<MovableCubeScript>()->enabled());
    for (const char* part : {"Body", "Belt"}) {
        const Transform* child = block->transform().Find(part);
        ASSERT_NE(child, nullptr) << part;
        const MeshRenderer* r = child->gameObject().GetComponent<MeshRenderer>();
        ASSERT_TRUE(r->sharedMaterial());
        EXPECT_EQ(r->sharedMaterial()->name, "BlockFrozen") << part;
    }
    EXPECT_NEAR(glm::distance(block->transform().position(), start), 0.f, 1e-4f)
        << "the bump left it in place";
    const Vec3 cube = GameObject::Find("Player")->transform().position();
    EXPECT_NEAR(cube.x, 2.f, 0.05f);
    EXPECT_NEAR(cube.z, 4.f, 0.05f);
}

}  // namespace
}  // namespace marbo::game::test
