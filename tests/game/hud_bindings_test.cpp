// The pause and restart bindings in a shipped level, default and remapped.
#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/input/bindings.h"
#include "engine/input/input.h"
#include "engine/input/input_system.h"
#include "engine/input/scripted_input_source.h"
#include "engine/time/time.h"
#include "game/level/level_states.h"
#include "tests/support/shipped_game_test.h"

namespace marbo::game::test {
namespace {

class HudBindingsTest : public ShippedGameTest {
  protected:
    // Holds the key for one frame, then releases it and runs two more. An assertion failing in
    // here leaves only this helper, not the calling test.
    void Press(KeyCode key) {
        auto* source = dynamic_cast<ScriptedInputSource*>(InputSystem::Current()->source());
        ASSERT_NE(source, nullptr);
        source->Add(0, InputEvent::Key(InputEventKind::KeyDown, key));
        Frames(1);
        source->Add(0, InputEvent::Key(InputEventKind::KeyUp, key));
        Frames(2);
    }
    void StartLevel() {
        ASSERT_TRUE(engine.LoadSceneNow("lvl2"));
        Frames(30);
        ASSERT_NE(LevelStates::Instance, nullptr);
    }
    // Requires both the visible panel and stopped time, so a panel without a freeze does not count
    // as a pause.
    static bool PauseShown() {
        GameObject* panel = GameObject::Find("PausePanel");
        return panel && panel->activeInHierarchy() && Time::timeScale() == 0;
    }
};

TEST_F(HudBindingsTest, RestartAndPauseFollowTheirBindings) {
    StartLevel();
    // One move is made first, so that the restart has a count to reset.
    Input::SyntheticSwipe(ScreenDiagonal::RightForward);
    Frames(40);
    ASSERT_EQ(LevelStates::Instance->NumberOfPlayerMoves(), 1);
    Press(KeyCode::R);
    Frames(5);
    // The restart reloads the level, so the instance is fetched and checked anew.
    ASSERT_NE(LevelStates::Instance, nullptr);
    EXPECT_EQ(LevelStates::Instance->NumberOfPlayerMoves(), 0) << "R restarts the level";

    // Starting from the defaults changes only the pause key; R still restarts, as the last steps
    // rely on.
    Bindings b = Bindings::Defaults();
    b.Bind(InputAction::Pause, 0, Binding::Key(KeyCode::K));
    Bindings::SetActive(b);
    Frames(30);
    Press(KeyCode::P);
    EXPECT_FALSE(PauseShown()) << "P no longer pauses";
    Press(KeyCode::K);
    EXPECT_TRUE(PauseShown());
    // Pressed while time stands still, so input has to work without game time.
    Press(KeyCode::R);
    Frames(5);
    EXPECT_EQ(Time::timeScale(), 1.f) << "a paused level restarts too";
    EXPECT_FALSE(PauseShown());
}

}  // namespace
}  // namespace marbo::game::test
