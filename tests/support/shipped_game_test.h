// A headless engine running the shipped content on a fresh in-memory save, as the app sets it up.
#pragma once
#include <gtest/gtest.h>

#include <string>

#include "engine/content/content.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/platform/runtime.h"
#include "engine/store/player_prefs.h"
#include "game/game_setup.h"

namespace marbo::game::test {

class ShippedGameTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Types and content are loaded once per test process, as the app does at start.
        static const bool loaded = [] {
            Log::SetQuiet(true);
            RegisterEngineTypes();
            RegisterGameTypes();
            return LoadContent(MARBO_CONTENT_DIR).empty();
        }();
        ASSERT_TRUE(loaded);
        PlayerPrefs::InstallFreshMemoryStore();
        RuntimeOptions options;
        options.headless = true;
        options.contentDir = MARBO_CONTENT_DIR;
        ASSERT_EQ(InstallRuntime(engine, options), "");
        Content::Get().RegisterScenes(engine);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.Frame(1.f / 60);
    }
    std::string Active() { return engine.world().activeScene().name(); }

    Engine engine;
};

}  // namespace marbo::game::test
