// Boards as shipped, played the wrong way round: the mistake each board is built around must cost the run,
// or the board no longer teaches its idea (its recorded solution, played elsewhere, shows the right way).
#include <gtest/gtest.h>

#include <memory>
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
#include "game/level/level_states.h"
#include "game/mechanics/movable_cube_script.h"
#include "tests/support/frames.h"

namespace marbo::game::test {
namespace {

using marbo::test::kFrame;

class BoardLessonTest : public ::testing::Test {
  protected:
    /// Loads the shipped `scene` with a scripted input of one swipe per line ("FRAME swipe DIRECTION").
    void Play(const char* scene, const char* swipes) {
        Log::SetQuiet(true);
        RegisterEngineTypes();
        RegisterGameTypes();
        for (const std::string& p : LoadContent(MARBO_CONTENT_DIR)) ADD_FAILURE() << p;
        const InputScript script = ParseInputScript(swipes);
        ASSERT_TRUE(script.ok()) << script.error;
        PlayerPrefs::InstallFreshMemoryStore();
        engine = std::make_unique<Engine>();
        RuntimeOptions options;
        options.headless = true;
        options.contentDir = MARBO_CONTENT_DIR;
        options.seed = 1;
        options.inputEvents = script.events;
        ASSERT_EQ(InstallRuntime(*engine, options), "");
        Content::Get().RegisterScenes(*engine);
        ASSERT_TRUE(engine->LoadSceneNow(scene));
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine->Frame(kFrame);
    }
    static Vec3 Cube() { return GameObject::Find("Player")->transform().position(); }

    std::unique_ptr<Engine> engine;
};

TEST_F(BoardLessonTest, LevelTwentyLeavingTheRedCubeBeforePushingFreezesTheBlock) {
    // Round the block by the west, over the red cube at (2,3) and off it, back, then bump the block from
    // (2,4) towards +x.
    Play("lvl20",
         "30 swipe RightForward\n60 swipe LeftForward\n90 swipe RightForward\n120 swipe RightForward\n"
         "150 swipe LeftForward\n180 swipe LeftForward\n210 swipe LeftForward\n260 swipe RightBack\n"
         "290 swipe RightBack\n320 swipe LeftBack\n");
    Frames(200);
    GameObject* block = GameObject::Find("Block");
    ASSERT_NE(block, nullptr);
    const Vec3 start = block->transform().position();
    EXPECT_TRUE(block->GetComponent<MovableCubeScript>()->enabled())
        << "not frozen before the red cube is left";
    Frames(220);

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
    EXPECT_NEAR(Cube().x, 2.f, 0.05f);
    EXPECT_NEAR(Cube().z, 4.f, 0.05f);
}

TEST_F(BoardLessonTest, LevelTwentyFiveTheWholeChainArmsTheGrinderOnTheWayRound) {
    // Along the north walk to its east end and onto the grinder's tile (7,2) without cutting the chain.
    Play("lvl25",
         "30 swipe LeftBack\n60 swipe LeftBack\n90 swipe LeftBack\n120 swipe LeftBack\n150 swipe LeftBack\n"
         "180 swipe LeftBack\n210 swipe LeftBack\n240 swipe RightBack\n");
    Frames(230);
    ASSERT_TRUE(LevelStates::Instance);
    EXPECT_EQ(LevelStates::Instance->state, LevelStates::State::Playing);
    ASSERT_NE(GameObject::Find("Grinder (7,2)"), nullptr) << "armed while the chain carries power";
    Frames(100);
    EXPECT_EQ(LevelStates::Instance->state, LevelStates::State::Lose);
}

TEST_F(BoardLessonTest, LevelTwentyFiveCuttingTheChainDisarmsTheGrinder) {
    // The middle piece pushed out of the chain from (3,1), then on east and across (7,2).
    Play("lvl25",
         "30 swipe LeftBack\n60 swipe LeftBack\n90 swipe LeftBack\n120 swipe RightBack\n160 swipe LeftBack\n"
         "190 swipe LeftBack\n220 swipe LeftBack\n250 swipe LeftBack\n280 swipe RightBack\n310 swipe "
         "RightBack\n");
    Frames(400);
    ASSERT_TRUE(LevelStates::Instance);
    EXPECT_EQ(LevelStates::Instance->state, LevelStates::State::Playing);
    EXPECT_EQ(GameObject::Find("Grinder (7,2)"), nullptr) << "the end lost power with the chain cut";
    EXPECT_NEAR(Cube().x, 7.f, 0.05f);
    EXPECT_NEAR(Cube().z, 3.f, 0.05f);
}

}  // namespace
}  // namespace marbo::game::test
