// The install-attribution starter: once per run, with the key from the settings, which never reaches the log.
#include <gtest/gtest.h>

#include "engine/platform/attribution_client.h"
#include "engine/platform/settings.h"
#include "game/attribution/install_attribution.h"
#include "tests/support/shipped_game_test.h"

namespace marbo::game::test {
namespace {

class InstallAttributionTest : public ShippedGameTest {
  protected:
    // Settings are static and outlive the fixture, so the key is wiped here; otherwise it would
    // still be set for a test that expects none.
    void TearDown() override {
        Settings::Set(nlohmann::json::object());
        ShippedGameTest::TearDown();
    }
};

TEST_F(InstallAttributionTest, StartsOnceAcrossScenesWithTheSettingsKeyAndDebugOn) {
    const std::string key = "dev-key-7Hq2Lx9";
    Settings::Set({{"attribution", {{"devKey", key}}}});
    // Start comes twice with another scene between, so a starter that ran on each load would count
    // 3, and one that was added again on each visit would be found more than once below.
    for (const char* scene : {"Start", "lvl2", "Start"}) {
        ASSERT_TRUE(engine.LoadSceneNow(scene));
        Frames(2);
    }
    const AttributionClient& client = AttributionClient::Current();
    EXPECT_EQ(client.startCount(), 1);
    EXPECT_EQ(client.devKey(), key);
    EXPECT_TRUE(client.debug());
    EXPECT_EQ(GameObject::FindObjectsOfType<InstallAttribution>().size(), 1u);
    // The log may give the key's length but not its text: "dev-key-7Hq2Lx9" has 15 characters, so
    // a different key above needs a different number here.
    EXPECT_TRUE(
        Log::Contains("AttributionClient: started with a developer key of 15 characters; install and first "
                      "open reported."));
    for (const LogLine& l : Log::Captured()) EXPECT_EQ(l.text.find(key), std::string::npos) << l.text;
}

TEST_F(InstallAttributionTest, WithoutAKeyNothingStarts) {
    ASSERT_TRUE(engine.LoadSceneNow("Start"));
    Frames(2);
    EXPECT_FALSE(AttributionClient::Current().started());
    EXPECT_TRUE(Log::Contains(LogLevel::Warning,
                              "InstallAttribution: no developer key is set (attribution.devKey); the "
                              "attribution service is not started."));
}

}  // namespace
}  // namespace marbo::game::test
