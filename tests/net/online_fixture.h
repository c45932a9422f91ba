// The main menu's online objects built in code against a dev server on a free loopback port.
#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/net/http_client.h"
#include "engine/platform/application.h"
#include "engine/platform/settings.h"
#include "engine/store/player_prefs.h"
#include "engine/text/localization.h"
#include "engine/ui/button.h"
#include "engine/ui/input_field.h"
#include "engine/ui/text.h"
#include "game/online/display_highscores1.h"
#include "game/online/display_highscores2.h"
#include "game/online/highscore1.h"
#include "game/online/highscore2.h"
#include "game/online/save_player_name.h"
#include "tests/support/dev_server_process.h"
#include "tests/support/game_test.h"

namespace marbo::game::test {

class OnlineTest : public GameTest {
  protected:
    static constexpr int kRows = 5;

    void SetUp() override {
        GameTest::SetUp();
        db = std::filesystem::temp_directory_path() /
             ("marbo-online-" + std::to_string(::getpid()) + "-" +
              ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".db");
        std::filesystem::remove(db);
        ASSERT_TRUE(server.Start({"--db", db.string()})) << server.error;
        ASSERT_TRUE(Settings::Load(MARBO_CONTENT_DIR "/settings.json", {}).empty());
        // The pages' messages come from the string sheets, in English here.
        ASSERT_TRUE(Localization::Load(MARBO_CONTENT_DIR).empty());
        PointAt(server);
        HttpLimits limits;
        limits.timeoutMs = kClientTimeoutMs;
        client = &InstallNet(engine, limits);
    }
    void TearDown() override {
        Localization::Reset();
        GameTest::TearDown();
        server.Stop();
        for (const char* suffix : {"", "-wal", "-shm"}) std::filesystem::remove(db.string() + suffix);
    }

    static void PointAt(const marbo::test::DevServerProcess& s) {
        Settings::Merge({{"leaderboard", {{"webURL", s.LeaderboardUrl()}}}});
    }
    static std::string Code(int board, bool write) {
        return Settings::GetString("leaderboard.boards." + std::to_string(board) + (write ? ".privateCode" : ".publicCode"));
    }

    /// Sends a GET below the leaderboard address (through the seeder) and waits for its answer.
    std::string Call(const std::string& path) {
        std::shared_ptr<WebRequest> r = seeder.Get(Settings::GetString("leaderboard.webURL") + path);
        Pump([&] { return r->isDone(); });
        return r->text();
    }
    void Seed(int board, const std::string& name, int score) {
        ASSERT_EQ(Call(Code(board, true) + "/add/" + name + "/" + std::to_string(score)), "OK");
    }
    /// Adds many rows at once, all requests in flight together.
    void SeedMany(int board, const std::vector<std::pair<std::string, int>>& rows) {
        std::vector<std::shared_ptr<WebRequest>> sent;
        for (const auto& [name, score] : rows)
            sent.push_back(seeder.Get(Settings::GetString("leaderboard.webURL") + Code(board, true) + "/add/" + name + "/" +
                                       std::to_string(score)));
        Pump([&] { return seeder.ActiveCount() == 0; });
        for (const auto& r : sent) ASSERT_EQ(r->text(), "OK") << r->error();
    }
    std::string Pipe(int board) { return Call(Code(board, false) + "/pipe"); }
    /// A board's rows as "name:score", best first, separated by commas.
    std::string Rows(int board) {
        std::string out;
        const std::string text = Pipe(board);
        for (size_t at = 0; at < text.size();) {
            const size_t end = text.find('\n', at);
            const std::string line = text.substr(at, end - at);
            const size_t bar = line.find('|');
            out += (out.empty() ? "" : ",") + line.substr(0, bar) + ":" + line.substr(bar + 1, line.find('|', bar + 1) - bar - 1);
            at = end == std::string::npos ? text.size() : end + 1;
        }
        return out;
    }

    /// The real-time length of the frames a pump ran, in milliseconds.
    struct FrameTimes {
        double worst = 0;
        double median = 0;
    };
    /// Runs frames until `done` holds (fifteen seconds of real time at most, so a busy machine does not fail
    /// a test that only waits for answers).
    FrameTimes Pump(const std::function<bool()>& done) {
        std::vector<double> frames;
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(15);
        while (!done() && std::chrono::steady_clock::now() < until) {
            const auto t0 = std::chrono::steady_clock::now();
            engine.Frame(1.f / 60);
            seeder.Poll();
            frames.push_back(
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        std::sort(frames.begin(), frames.end());
        return frames.empty() ? FrameTimes{} : FrameTimes{frames.back(), frames[frames.size() / 2]};
    }
    /// Runs frames until no request is in flight.
    FrameTimes PumpUntilIdle() {
        engine.Frame(1.f / 60);
        return Pump([&] { return client->ActiveCount() == 0; });
    }

    static Text* MakeText(const std::string& name) { return GameObject::Create(name)->AddComponent<Text>(); }

    /// The name page and both boards' ranking objects, each display with kRows rows.
    void BuildMenu() {
        GameObject* p = GameObject::Create("player11");
        page = p->AddComponent<SavePlayerName>();
        playerText = MakeText("NameText");
        field = GameObject::Create("NameField")->AddComponent<InputField>();
        field->textComponent = playerText;
        page->playerText = playerText;
        page->inputfieldName = field;
        page->screenText = MakeText("ScreenText");
        page->errText = MakeText("ErrText");
        namePage = GameObject::Create("NamePage");
        page->selctNamePage = namePage;
        GameObject* b1 = GameObject::Create("Board1");
        display1 = b1->AddComponent<DisplayHighscores1>();
        MakeRows(*display1, "1");
        board1 = b1->AddComponent<Highscore1>();
        GameObject* b2 = GameObject::Create("Board2");
        display2 = b2->AddComponent<DisplayHighscores2>();
        MakeRows(*display2, "2");
        board2 = b2->AddComponent<Highscore2>();
        page->highscore1 = board1;
        page->highscore2 = board2;
    }
    static void MakeRows(HighscoreDisplay& d, const std::string& board) {
        for (int i = 0; i < kRows; ++i) {
            d.highscoreNames.push_back(MakeText("Name" + board + "_" + std::to_string(i)));
            d.highscoreScores.push_back(MakeText("Score" + board + "_" + std::to_string(i)));
        }
        d.myRankText = MakeText("Rank" + board);
    }
    static std::string Row(const HighscoreDisplay& d, int i) {
        return d.highscoreNames[static_cast<size_t>(i)].Get()->text + " " + d.highscoreScores[static_cast<size_t>(i)].Get()->text;
    }
    static std::string RankText(const HighscoreDisplay& d) { return d.myRankText.Get()->text; }
    void Type(const std::string& name) {
        field->SetText(name);
        playerText->text = name;
    }

    Engine engine;
    HttpClient* client = nullptr;
    /// Sets up and reads the boards, beside the game's own client and with the default time-out.
    HttpClient seeder;
    /// The game client's time-out: long enough for a loaded machine.
    static constexpr long kClientTimeoutMs = 5000;
    marbo::test::DevServerProcess server;
    std::filesystem::path db;
    SavePlayerName* page = nullptr;
    Text* playerText = nullptr;
    InputField* field = nullptr;
    GameObject* namePage = nullptr;
    Highscore1* board1 = nullptr;
    Highscore2* board2 = nullptr;
    DisplayHighscores1* display1 = nullptr;
    DisplayHighscores2* display2 = nullptr;
};

}  // namespace marbo::game::test
