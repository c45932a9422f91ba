// Menu widgets built from the shipped templates on a fresh in-memory save: types registered, content loaded,
// and an engine with input on a 1920×1080 screen, the UI and tweens.
#pragma once
#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>

#include "engine/content/content.h"
#include "engine/core/engine.h"
#include "engine/input/input_system.h"
#include "engine/input/scripted_input_source.h"
#include "engine/runtime/runtime.h"
#include "engine/tween/tween_service.h"
#include "engine/ui/ui_system.h"
#include "tests/support/game_test.h"

namespace marbo::game {

class MenuContentTest : public test::GameTest {
  protected:
    /// Loads the shipped content; a problem in a file whose path holds one of `watched` fails the test.
    void LoadContentWatching(std::initializer_list<std::string_view> watched) {
        for (const std::string& p : LoadContent(MARBO_CONTENT_DIR))
            for (std::string_view w : watched)
                if (p.find(w) != std::string::npos) {
                    ADD_FAILURE() << p;
                    break;
                }
    }
    void MakeEngine() {
        engine = std::make_unique<Engine>();
        InstallInput(*engine, std::make_unique<ScriptedInputSource>()).SetScreenSize({1920, 1080});
        InstallUi(*engine);
        InstallTweens(*engine);
    }
    void TearDown() override {
        engine.reset();
        Content::Get().Clear();
        GameTest::TearDown();
    }

    std::unique_ptr<Engine> engine;
};

}  // namespace marbo::game
