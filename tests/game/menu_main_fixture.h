// The main menu scene "Start" loaded headless on a fresh save, with its controller at hand.
#pragma once
#include <gtest/gtest.h>

#include <string>

#include "engine/audio/audio.h"
#include "engine/audio/audio_mixer.h"
#include "engine/content/content.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/input/input_system.h"
#include "engine/input/scripted_input_source.h"
#include "engine/platform/android_bridge.h"
#include "engine/platform/application.h"
#include "engine/runtime/runtime.h"
#include "engine/store/player_prefs.h"
#include "engine/text/localization.h"
#include "engine/ui/ui_test_driver.h"
#include "game/game_setup.h"
#include "game/menus/button_menu.h"
#include "game/menus/setting.h"
#include "tests/support/shipped_game_test.h"

namespace marbo::game::test {

class MainMenuTest : public ShippedGameTest {
  protected:
    void SetUp() override {
        ShippedGameTest::SetUp();
        Application::SetUrlOpener([](const std::string&) {});
    }

    /// Loads the main menu and runs its first frames (the first-run step included).
    void LoadMenu() {
        ASSERT_TRUE(engine.LoadSceneNow("Start"));
        Frames(3);
        menu = GameObject::FindObjectOfType<buttonMenu>();
        ASSERT_NE(menu, nullptr);
    }
    /// Presses a key for one frame, as the device's back key does.
    void Tap(KeyCode key) {
        auto* source = dynamic_cast<ScriptedInputSource*>(InputSystem::Current()->source());
        ASSERT_NE(source, nullptr);
        InputEvent down;
        down.kind = InputEventKind::KeyDown;
        down.key = key;
        source->Add(0, down);
        Frames(1);
        InputEvent up = down;
        up.kind = InputEventKind::KeyUp;
        source->Add(0, up);
        Frames(1);
    }
    static bool Shown(const Handle<GameObject>& object) { return object.Get() && object->activeSelf(); }
    static float MainVolume() {
        float v = 1234;
        Audio::Mixer().GetFloat(AudioMixer::kMainVolume, v);
        return v;
    }
    bool CubeDown() const { return menu->menuCube->GetComponent<Animator>()->GetBool("down"); }
    bool NeonDown() const { return menu->neonAnim->GetBool("down"); }

    buttonMenu* menu = nullptr;
};

}  // namespace marbo::game::test
