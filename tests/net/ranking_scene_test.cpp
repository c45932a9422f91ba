/*
 * Walks through the shipped "Start" scene by pressing and typing into named widgets: open the
 * ranking, change the name, refresh, then claim the prize. The steps build on each other, since
 * the upload under the new name yields the rank that the prize page accepts. UntilIdle separates
 * the steps that talk to the dev server, so that each one sees the answers to the one before.
 */
#include <chrono>
#include <thread>

#include "engine/net/http_client.h"
#include "engine/platform/settings.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_test_driver.h"
#include "game/save/resource_manager.h"
#include "game/save/save_keys.h"
#include "tests/support/dev_server_process.h"
#include "tests/support/shipped_game_test.h"

namespace marbo::game::test {
namespace {

// The shipped main menu against a dev server: the ranking page, the name page and the prize, driven by
// widget name as a player would.
class RankingSceneTest : public ShippedGameTest {
  protected:
    void SetUp() override {
        // The server comes first because its address is needed for the settings, and the settings
        // are complete before the base class sets up the game. Merging replaces only webURL, so
        // the board codes that Seed looks up stay as loaded.
        ASSERT_TRUE(server.Start()) << server.error;
        ASSERT_TRUE(Settings::Load(MARBO_CONTENT_DIR "/settings.json", {}).empty());
        Settings::Merge({{"leaderboard", {{"webURL", server.LeaderboardUrl()}}}});
        ShippedGameTest::SetUp();
        client = HttpClient::Current();
        ASSERT_NE(client, nullptr);
    }
    void TearDown() override {
        // Settings are shared by the whole process, so the address of the server about to stop
        // must not be left for later tests.
        Settings::Set(nlohmann::json::object());
        server.Stop();
    }
    void Seed(int board, const std::string& name, int score) {
        const std::string code = Settings::GetString("leaderboard.boards." + std::to_string(board) + ".privateCode");
        std::shared_ptr<WebRequest> r = client->Get(server.LeaderboardUrl() + code + "/add/" + name + "/" + std::to_string(score));
        UntilIdle();
        ASSERT_EQ(r->text(), "OK") << r->error();
    }
    /// Runs frames until no request is in flight (thirty seconds of real time at most: only a hang takes
    /// that).
    void UntilIdle() {
        // Requests that begin during a frame would be missed if the count were read first. The
        // closing frame gives the game one more turn after the last request has ended.
        Frames(1);
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (client->ActiveCount() > 0 && std::chrono::steady_clock::now() < until) {
            Frames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        Frames(1);
    }
    static std::string TextOf(const char* name) {
        GameObject* o = GameObject::Find(name);
        Text* t = o ? o->GetComponent<Text>() : nullptr;
        // A missing widget yields a text naming it, so a comparison fails readably instead of
        // following a null pointer.
        return t ? t->text : "<no text " + std::string(name) + ">";
    }
    static bool Shown(const char* name) { return GameObject::Find(name) != nullptr; }

    marbo::test::DevServerProcess server;
    HttpClient* client = nullptr;
};

TEST_F(RankingSceneTest, RankingNameAndPrizeOnTheMainMenu) {
    Seed(0, "Ann", 90);
    Seed(0, "Bob", 80);
    Seed(1, "Ann", 9);
    // Not seeded on either board: the player starts with a stored name and stored bests only.
    SaveKeys::kUsername.Set("Me");
    SaveKeys::kHighscore1.Set(50);
    SaveKeys::kHighscore2.Set(4);
    ASSERT_TRUE(engine.LoadSceneNow("Start"));
    Frames(5);
    ASSERT_TRUE(ui::Press("cup")) << "the ranking entry of the main page";
    EXPECT_FALSE(Shown("Attention")) << "the marker goes once the ranking was opened";
    UntilIdle();
    GameObject* board1 = GameObject::Find("Board1");
    ASSERT_NE(board1, nullptr);
    EXPECT_EQ(board1->transform().Find("List/Viewport/Content/Row1/Name")->gameObject().GetComponent<Text>()->text, "1. Ann");

    ASSERT_TRUE(ui::Press("NameButton"));
    ASSERT_TRUE(Shown("selctNamePage"));
    EXPECT_EQ(TextOf("Best1"), "50");
    // The typed name has 17 characters; the first 14 are "Neo the " (8) and "Fiftee" (6).
    ASSERT_TRUE(ui::Type("NameField", "Neo the Fifteenth", true)) << "the field keeps 14 characters";
    ASSERT_TRUE(ui::Press("ConfirmName"));
    UntilIdle();
    EXPECT_EQ(SaveKeys::kUsername.Get(), "Neo the Fiftee");
    EXPECT_FALSE(Shown("selctNamePage"));
    ASSERT_TRUE(ui::Press("Refresh"));
    UntilIdle();
    // The stored best of 50 went up under the new name and stands below Ann's 90 and Bob's 80,
    // hence row 3.
    EXPECT_EQ(board1->transform().Find("List/Viewport/Content/Row3/Name")->gameObject().GetComponent<Text>()->text,
              "3. Neo the Fiftee");
    EXPECT_EQ(board1->transform().Find("MyRank")->gameObject().GetComponent<Text>()->text, "3");

    const int diamonds = ResourceManager::Instance->GetDiamond();
    ASSERT_TRUE(ui::Press("PrizeButton"));
    ASSERT_TRUE(Shown("ClaimButton")) << "rank 3 may claim";
    ASSERT_TRUE(ui::Press("ClaimButton"));
    EXPECT_EQ(ResourceManager::Instance->GetDiamond(), diamonds + 100);
    EXPECT_EQ(SaveKeys::kIsGetGift.Get(), 1);
}

}  // namespace
}  // namespace marbo::game::test
