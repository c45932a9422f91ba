// A headless engine running the shipped content on a fresh in-memory save, as the app sets it up.
#pragma once
#include <gtest/gtest.h>

#include <string>

#include "engine/content/content.h"
#include "engine/core/engine.h"
#include "engine/core/scene.h"
#include "engine/runtime/runtime.h"
#include "tests/support/game_test.h"

namespace marbo::game::test {

class ShippedGameTest : public GameTest {
  protected:
    ShippedGameTest() { contentReset = marbo::test::ContentReset::KeepShipped; }

    void SetUp() override {
        GameTest::SetUp();
        // The shipped content is read-only, so it is loaded once per process, as the app does at start.
        if (!marbo::test::ShippedContentLoaded()) {
            for (const std::string& p : LoadContent(MARBO_CONTENT_DIR)) ADD_FAILURE() << p;
        }
        ASSERT_TRUE(marbo::test::ShippedContentLoaded());
        RuntimeOptions options;
        options.headless = true;
        options.contentDir = MARBO_CONTENT_DIR;
        ASSERT_EQ(InstallRuntime(engine, options), "");
        Content::Get().RegisterScenes(engine);
    }
    std::string Active() { return engine.world().activeScene().name(); }

    Engine engine;
};

}  // namespace marbo::game::test
