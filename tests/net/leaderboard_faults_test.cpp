#include <cstdio>

#include "game/save/save_keys.h"
#include "tests/net/online_fixture.h"

namespace marbo::game::test {
namespace {

struct FaultCase {
    const char* name;
    /// The server's --fault, or "refused" for a port nothing listens on.
    const char* fault;
    /// The logged line starts with this; empty when nothing is logged.
    std::string logStart;
    /// An empty answer is a good answer: an empty board.
    bool listEmptied;
};

const FaultCase kFaults[] = {
    {"connection refused", "refused", "Error Downloading: Failed to connect", false},
    {"server error", "500", "Error Downloading: HTTP 500", false},
    {"slow answer past the time-out", "slow", "Error Downloading: Operation timed out", false},
    {"HTML page", "html", "", false},
    {"empty body", "empty", "", true},
    {"truncated body", "truncated", "", false},
    {"malformed row", "malformed", "", false},
    {"huge body", "huge", "Error Downloading: response body larger than", false},
};

bool LoggedStartingWith(const std::string& start) {
    for (const LogLine& l : Log::Captured())
        if (l.text.rfind(start, 0) == 0) return true;
    return false;
}

/// The client's time-out for the slow answer, which the server holds back far longer: a frame that waited
/// for the network would last at least this long.
constexpr long kSlowTimeoutMs = 1000;

using OnlineFaultTest = OnlineTest;

TEST_F(OnlineFaultTest, AFaultyAnswerNeverFreezesAFrameAndKeepsWhatWasShown) {
    Seed(0, "Ann", 90);
    Seed(0, "Me", 50);
    Seed(0, "Cy", 10);
    SaveKeys::kUsername.Set("Me");
    SaveKeys::kHighscore1.Set(50);
    BuildMenu();
    const double baseline = PumpUntilIdle().worst;
    ASSERT_EQ(board1->highscoresList.size(), 3u);
    ASSERT_EQ(display1->myRank, 2);

    for (const FaultCase& c : kFaults) {
        SCOPED_TRACE(c.name);
        // The last good list, shown again before each case.
        PointAt(server);
        display1->RefreshNow();
        PumpUntilIdle();
        ASSERT_EQ(page->highscoreForCheck1->size(), 3u);
        display1->highscoreNames[0].Get()->text = "shown";

        marbo::test::DevServerProcess faulty;
        const bool refused = std::string(c.fault) == "refused";
        std::vector<std::string> args = {"--db", db.string(), "--fault-delay-ms", "60000"};
        if (!refused) args.insert(args.end(), {"--fault", c.fault});
        ASSERT_TRUE(faulty.Start(args)) << faulty.error;
        if (refused) faulty.Stop();
        PointAt(faulty);
        // Only the slow answer meets a short time-out; the others get the fixture's patient one.
        const bool slow = std::string(c.fault) == "slow";
        HttpLimits limits = client->limits();
        limits.timeoutMs = slow ? kSlowTimeoutMs : kClientTimeoutMs;
        client->SetLimits(limits);
        Log::BeginCapture();
        display1->RefreshNow();
        Highscore1* probe = GameObject::Create("Probe")->AddComponent<Highscore1>();
        const FrameTimes frames = PumpUntilIdle();
        if (slow)
            std::printf(
                "worst headless frame: %.2f ms while the first downloads ran, %.2f ms (median %.2f ms) while "
                "a "
                "slow request was in flight\n",
                baseline, frames.worst, frames.median);
        // A frame that waited out the request lasts the whole time-out; one that waits a little every frame
        // shows in the median, which a busy machine's odd late frame does not move.
        EXPECT_LT(frames.worst, kSlowTimeoutMs / 2.0) << "a frame waited for the network";
        EXPECT_LT(frames.median, 100.0) << "frames wait for the network";

        EXPECT_EQ(board1->highscoresList.size(), c.listEmptied ? 0u : 3u);
        EXPECT_EQ(page->highscoreForCheck1->size(), c.listEmptied ? 0u : 3u);
        EXPECT_EQ(display1->highscoreNames[0].Get()->text, "shown") << "no row is rewritten";
        EXPECT_EQ(display1->myRank, 2);
        EXPECT_EQ(RankText(*display1), "2");
        EXPECT_EQ(probe->person99Score, 0);
        if (c.logStart.empty()) EXPECT_TRUE(Log::Captured().empty()) << Log::Captured().front().text;
        else EXPECT_TRUE(LoggedStartingWith(c.logStart)) << (Log::Captured().empty() ? "" : Log::Captured().front().text);
        GameObject::Destroy(&probe->gameObject());
        engine.Frame(1.f / 60);
    }
}

}  // namespace
}  // namespace marbo::game::test
