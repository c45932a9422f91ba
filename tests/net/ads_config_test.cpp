/*
 * Ad settings travel here from a real dev server process over HTTP into an AdsData, with a copy
 * kept in the player's store. The fixture starts the server, points the settings at it and only
 * then creates the loader and the request handler. Upload() places a text on the server and Load()
 * fetches it, both by running engine frames until the answer has been handled. Stopping the server
 * or asking for another store forces the fallback: first the stored copy, then the authored
 * values. The last test needs no server and checks how a text is applied to existing data.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/net/http_client.h"
#include "engine/platform/settings.h"
#include "engine/store/player_prefs.h"
#include "game/ads/ads_data.h"
#include "game/ads/ads_data_loader.h"
#include "game/ads/ads_data_request_handler.h"
#include "tests/support/dev_server_process.h"
#include "tests/support/game_test.h"

namespace marbo::game::test {
namespace {

// Differs from the authored values in network and key: adType 2 reads as IronSource with
// "iron-key", against Tapsell with "tapsell-key". The appId alone therefore tells which source
// won.
constexpr const char* kFromServer = R"({"gameId": 4, "store": 1, "adIdsList": [{"adType": 2, "enable": true, "appId": "iron-key"}]})";

// The ad configuration fetched from the dev server, cached in the store and used when the server is gone.
class AdsConfigTest : public GameTest {
  protected:
    void SetUp() override {
        GameTest::SetUp();
        ASSERT_TRUE(server.Start()) << server.error;
        // The address is known only once the server has started, and it is in the settings before
        // the network and the components are set up.
        Settings::Set({{"ads", {{"configServer", server.Url("/")}}}});
        client = &InstallNet(engine);
        GameObject* center = GameObject::Create("AdCenter");
        loader = center->AddComponent<AdsDataLoader>();
        handler = center->AddComponent<AdsDataRequestHandler>();
        authored.gameId = GameIds::Marbo;
        authored.store = Market::cafeBazaar;
        authored.adIdsList = {AdIds{AdType::Tapsell, true, "tapsell-key", "zone-r", "", "zone-i", ""}};
        // The data starts as a copy of the authored values, which stay untouched for comparison
        // and for resetting between loads.
        data = authored;
    }
    void TearDown() override {
        GameTest::TearDown();
        // Settings are static, so the address of this test's server is removed before another test
        // can read it.
        Settings::Set(nlohmann::json::object());
    }
    /// Frames until `done` holds; the real-time limit only bounds a hang on a busy machine.
    void Until(const std::function<bool()>& done) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (!done() && std::chrono::steady_clock::now() < until) {
            // Game time moves by a fixed 1/60 s per frame however long the frame really took; the
            // short sleep leaves the server process and the network some real time to answer.
            engine.Frame(1.f / 60);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    void Load() {
        finished = false;
        // The callback also comes after a failed request, so it marks the end of the request and
        // not its success; the tests look at the data and the log for that.
        loader->RequestAdsData(data, [this] { finished = true; });
        Until([this] { return finished; });
        ASSERT_TRUE(finished);
    }
    void Upload(const std::string& text) {
        handler->SetAdsData(text, GameIds::Marbo, Market::cafeBazaar);
        // Success is recognised by its log line alone. A second upload in one test would match the
        // line of the first unless the capture is restarted in between.
        Until([] { return Log::Contains("AdsManager: Uploading AdsData Succeed."); });
        ASSERT_TRUE(Log::Contains("AdsManager: Uploading AdsData Succeed."));
    }

    Engine engine;
    HttpClient* client = nullptr;
    marbo::test::DevServerProcess server;
    AdsDataLoader* loader = nullptr;
    AdsDataRequestHandler* handler = nullptr;
    AdsData authored;
    AdsData data;
    bool finished = false;
};

TEST_F(AdsConfigTest, DownloadIsAppliedCachedAndUsedOffline) {
    Upload(kFromServer);
    Load();
    ASSERT_EQ(data.adIdsList.size(), 1u);
    EXPECT_EQ(data.adIdsList[0].adType, AdType::IronSource);
    EXPECT_EQ(data.adIdsList[0].appId, "iron-key");
    // The text is stored exactly as the server sent it, not written anew from the parsed data.
    EXPECT_EQ(PlayerPrefs::GetString("adsData"), kFromServer);
    EXPECT_TRUE(Log::Contains(LogLevel::Info, "AdsDataLoader: adsJSONdata downloaded from server."));
    EXPECT_TRUE(Log::Contains(LogLevel::Info, "AdsDataLoader: onRequestFinished called."));

    // The next start finds the server gone and uses the stored copy.
    server.Stop();
    // Puts the authored key back, so "iron-key" can only return from the store and not from the
    // load before.
    data = authored;
    // Starts the log afresh; the download line of the first load would otherwise still be found by
    // the last check.
    Log::BeginCapture();
    Load();
    EXPECT_EQ(data.adIdsList[0].appId, "iron-key");
    EXPECT_TRUE(Log::Contains(LogLevel::Info,
                              "AdsDataLoader: a network or HTTP error occurred; the ads JSON data was loaded from the stored copy."));
    EXPECT_FALSE(Log::Contains("AdsDataLoader: adsJSONdata downloaded from server."))
        << "the stopped server answered";
}

TEST_F(AdsConfigTest, WithoutCacheOrServerTheAuthoredValuesStay) {
    server.Stop();
    Load();
    EXPECT_EQ(data.ToConfigText(), authored.ToConfigText());
    // With nothing stored to fall back on, the failed request leaves no message of its own, just
    // the one that reports the end.
    ASSERT_EQ(Log::Captured().size(), 1u) << "only the finish line";
}

TEST_F(AdsConfigTest, AnAnswerForAnotherStoreIsAnHttpErrorAndFallsBack) {
    data.store = Market::googlePlay;  // nothing configured there: the server answers 404
    // The copy is put into the store directly, so no earlier download is needed. It is used even
    // though the request was for another store.
    PlayerPrefs::SetString("adsData", kFromServer);
    Load();
    EXPECT_EQ(data.adIdsList[0].appId, "iron-key");
}

TEST_F(AdsConfigTest, BrokenTextOnAFirstStartKeepsTheDefaultsAndIsCached) {
    Upload("{\"adIdsList\": [");
    Load();
    EXPECT_EQ(data.ToConfigText(), authored.ToConfigText());
    // The text goes into the store even though it cannot be parsed, while the data keeps its
    // authored values.
    EXPECT_EQ(PlayerPrefs::GetString("adsData"), "{\"adIdsList\": [");
    EXPECT_TRUE(Log::Contains(LogLevel::Error, "AdsDataLoader: the text is not valid JSON"));
}

TEST_F(AdsConfigTest, OffTheServerNothingIsSentAndTheCallbackComesAtOnce) {
    loader->loadFromServer = false;
    loader->RequestAdsData(data, [this] { finished = true; });
    // No frame has run since the call, so the callback is made inside RequestAdsData() itself.
    EXPECT_TRUE(finished);
    EXPECT_EQ(client->ActiveCount(), 0u);
}

TEST_F(AdsConfigTest, RequestHandlerReportsThroughItsLogAndAnEmptyResult) {
    Upload(kFromServer);
    // A marker that no answer uses: an empty string is how a failure is reported, so it could not
    // also stand for "no answer yet".
    std::string got = "unset";
    handler->GetAdsData(GameIds::Marbo, Market::cafeBazaar, [&](const std::string& text) { got = text; });
    Until([&] { return got != "unset"; });
    EXPECT_EQ(got, kFromServer);
    EXPECT_TRUE(Log::Contains(LogLevel::Info, std::string("AdsManager: Getting AdsData Succeed >> ") + kFromServer));
    got = "unset";
    // Nothing was uploaded for this pair, so the server answers 404; the callback still comes,
    // with an empty text, and the reason is found only in the log.
    handler->GetAdsData(GameIds::Test, Market::appStore, [&](const std::string& text) { got = text; });
    Until([&] { return got != "unset"; });
    EXPECT_EQ(got, "");
    EXPECT_TRUE(Log::Contains(LogLevel::Error, "AdsManager: Getting AdsData Failed >> HTTP 404"));
}

TEST(AdsDataText, AppliesOnlyTheKeysItHolds) {
    AdsData d;
    d.gameId = GameIds::Marbo;
    d.store = Market::cafeBazaar;
    d.adIdsList = {AdIds{AdType::Admob, true, "a", "b", "c", "d", "e"}, AdIds{}};
    // The missing gameId and store keep their values, but the list is replaced as a whole: two
    // entries become one, and its absent fields take defaults instead of the old "a" to "e". An
    // empty return value means no error.
    EXPECT_EQ(d.ApplyConfigText(R"({"adIdsList": [{"adType": 3, "appId": "t"}], "other": 1})"), "");
    EXPECT_EQ(d.gameId, GameIds::Marbo);
    EXPECT_EQ(d.store, Market::cafeBazaar);
    ASSERT_EQ(d.adIdsList.size(), 1u);
    EXPECT_EQ(d.adIdsList[0].adType, AdType::Tapsell);
    EXPECT_FALSE(d.adIdsList[0].enable) << "an entry without \"enable\" is disabled";
    EXPECT_EQ(d.adIdsList[0].rewardedVideoId, "");

    // Four kinds of unusable text: an array at the top, a number outside the known games, a string
    // for a flag, and a store given by name instead of number. Each must leave the data exactly as
    // it was, with no part of it applied.
    for (const char* bad : {"[1]", R"({"gameId": 9})", R"({"adIdsList": [{"enable": "yes"}]})", R"({"store": "cafeBazaar"})"}) {
        AdsData before = d;
        AdsDataLoader::ExtractAdsDataFromJSON(bad, d);
        EXPECT_EQ(d.ToConfigText(), before.ToConfigText()) << bad;
    }
}

}  // namespace
}  // namespace marbo::game::test
