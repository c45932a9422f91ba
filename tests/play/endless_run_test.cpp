#include <gtest/gtest.h>

#include "engine/input/input_system.h"
#include "engine/physics/physics.h"
#include "engine/input/scripted_input_source.h"
#include "game/modes/infi_game_varibels.h"
#include "game/modes/infi_player.h"
#include "tests/support/endless_pilot.h"
#include "tests/support/shipped_game_test.h"

namespace marbo::game::test {
namespace {

size_t LiveObjects() {
    size_t n = 0;
    World::Current()->ForEachObject([&](GameObject&) { ++n; });
    return n;
}

class EndlessRunTest : public ShippedGameTest {
  protected:
    void SetUp() override {
        ShippedGameTest::SetUp();
        auto source = std::make_unique<ScriptedInputSource>();
        input = source.get();
        InputSystem::Current()->SetSource(std::move(source));
    }
    ScriptedInputSource* input = nullptr;
};

TEST_F(EndlessRunTest, Debug3) {
    Random::InitState(7);
    ASSERT_TRUE(engine.LoadSceneNow("infi 2"));
    EndlessPilot pilot(*input);
    for (int i = 0; i < 60 * 90; ++i) {
        engine.Frame(1.f / 60);
        pilot.AfterFrame();
        if (i % 600 == 0 || LevelStates::Instance->state == LevelStates::State::Lose) {
            Vec3 v = GameObject::Find("Player")->transform().position();
            printf("%d %f %f %f rec=%d speed=%f taps=%d objs=%zu forks=%zu\n", i, v.x, v.y, v.z, InfiGameVaribels::Instance->record,
                   InfiGameVaribels::Instance->speed, pilot.taps(), LiveObjects(), pilot.forks().size());
            if (LevelStates::Instance->state == LevelStates::State::Lose) break;
        }
    }
    for (auto& f : pilot.forks()) printf("fork %s = %d ways %s %s chose %d\n", f.sum.c_str(), f.answer, f.way1Text.c_str(), f.way2Text.c_str(), f.chosenWay);
    FILE* out = fopen("/tmp/infi2_pilot.txt", "w"); fputs(pilot.script().c_str(), out); fclose(out);
}

TEST_F(EndlessRunTest, Debug2) {
    ASSERT_TRUE(engine.LoadSceneNow("infi"));
    float dts[] = {0.3f, 0.1f, 0.05f, 0.02f, 0.016f, 0.016f, 0.016f, 0.016f, 0.016f, 0.016f};
    for (float dt : dts) {
        engine.Frame(dt);
        Vec3 v = GameObject::Find("Player")->transform().position();
        printf("dt %f y %f rec=%d\n", dt, v.y, InfiGameVaribels::Instance->record);
    }
}

TEST_F(EndlessRunTest, Debug) {
    ASSERT_TRUE(engine.LoadSceneNow("infi"));
    EndlessPilot pilot(*input);
    for (int i = 0; i < 60 * 120; ++i) {
        engine.Frame(1.f / 60);
        pilot.AfterFrame();
        if (i % 600 == 0 || LevelStates::Instance->state == LevelStates::State::Lose) {
            GameObject* p = GameObject::Find("Player");
            Vec3 v = p->transform().position();
            printf("%d %f %f %f rec=%d speed=%f taps=%d objs=%zu\n", i, v.x, v.y, v.z, InfiGameVaribels::Instance->record,
                   InfiGameVaribels::Instance->speed, pilot.taps(), LiveObjects());
            if (LevelStates::Instance->state == LevelStates::State::Lose) break;
        }
    }
}

}  // namespace
}  // namespace marbo::game::test
