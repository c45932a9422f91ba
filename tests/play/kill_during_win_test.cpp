// The whole game killed with SIGKILL around a level's win, then started again on the same saves. A player
// past the first start plays a level from its recorded solution; the kill comes just before the win frame,
// inside it (at a random instant, and right after each of its commits) and while the win panel's stars
// fill. The store must open clean and hold the win whole or not at all: the stars, the levels it
// opens and the diamonds it pays in all from before the win or all from after, the wallet never below zero
// nor paid twice; and the game started again keeps exactly that.
#include <gtest/gtest.h>

#include <optional>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "tests/play/game_child.h"

namespace marbo::game::test {
namespace {

// The main menu's first start, then at frame 20 a level with a short solution; its win comes about 11 s
// later and its panel's stars fill in the 4 s after that.
constexpr ChildPlan kLevelWin{"Start", 20, "lvl16", true, 800};
constexpr const char* kWonLevel = "lvl16";
constexpr const char* kOpenedLevel = "lvl17";
// The game started again after a kill: the main menu, past its first physics steps.
constexpr ChildPlan kRestart{"Start", 0, "", false, 30};

// How many frames into the win panel the last kill comes, while its stars fill.
constexpr int kPanelFrames = 60;

/// The first frame whose rows hold the level's first star; -1 when none does.
int WinFrame(const Reference& ref) {
    const std::string star = std::string(kWonLevel) + std::string(SaveKeys::kIsGetFirstStarSuffix);
    for (size_t f = 0; f < ref.frames.size(); ++f)
        if (ref.frames[f].rows.count(star)) return static_cast<int>(f);
    return -1;
}

const char* Show(const StoreRows& rows, const std::string& key) {
    auto found = rows.find(key);
    return found == rows.end() ? "absent" : found->second.c_str();
}

/// The keys whose rows differ between `a` and `b`.
std::set<std::string> ChangedKeys(const StoreRows& a, const StoreRows& b) {
    std::set<std::string> keys;
    for (const StoreRows* rows : {&a, &b})
        for (const auto& [key, value] : *rows)
            if (Show(a, key) != std::string(Show(b, key))) keys.insert(key);
    return keys;
}

bool Agree(const StoreRows& a, const StoreRows& b, const std::set<std::string>& keys) {
    for (const std::string& key : keys)
        if (Show(a, key) != std::string(Show(b, key))) return false;
    return true;
}

class KillDuringWin : public ::testing::Test {
  protected:
    void SetUp() override {
        const Reference& ref = SharedReference(kLevelWin);
        LoadGameForChildren();
        ASSERT_EQ(static_cast<int>(ref.frames.size()), kLevelWin.frames + 1)
            << "the run without a kill ended early";
        m_win = WinFrame(ref);
        ASSERT_GT(m_win, kLevelWin.switchFrame) << "the level was not won in the run without a kill";
        ASSERT_LE(m_win + kPanelFrames, kLevelWin.frames);
        m_before = ref.frames[m_win - 1].rows;
        m_won = ref.frames[m_win].rows;
        m_winKeys = ChangedKeys(m_before, m_won);
        // What the win stores, so the checks below have something to hold on to.
        const std::string level = kWonLevel;
        for (std::string_view suffix : {SaveKeys::kIsGetFirstStarSuffix, SaveKeys::kIsGetSecondStarSuffix,
                                        SaveKeys::kIsGetThirdStarSuffix, SaveKeys::kIsOpenSuffix})
            EXPECT_STREQ(Show(m_won, level + std::string(suffix)), "1") << level << suffix;
        EXPECT_STREQ(Show(m_won, kOpenedLevel + std::string(SaveKeys::kIsOpenSuffix)), "1");
        const std::string wallet(SaveKeys::kDiamond.key);
        ASSERT_TRUE(m_winKeys.count(wallet)) << "the win paid no diamonds in";
        m_walletBefore = std::stoi(Show(m_before, wallet));
        m_walletWon = std::stoi(Show(m_won, wallet));
        EXPECT_GT(m_walletWon, m_walletBefore);
    }

    /// Kills the game at `moment` and checks the saves it leaves, then the saves once it has started again.
    void KillAndCheck(const KillMoment& moment) {
        const Reference& ref = SharedReference(kLevelWin);
        testing::TempDir dir;
        const std::optional<StoreRows> before = KillChild(kLevelWin, dir.Path(), moment);
        ASSERT_TRUE(before);
        const std::optional<StoreRows> after = ReopenAfterKill(dir.Path());
        ASSERT_TRUE(after);
        ExpectNothingLost(ref, moment.frame, *before, *after);
        ExpectWholeWinOrNone(*after);

        // Started again on the same saves, the game keeps the win (or its absence) as the kill left it.
        const Reference restarted = PlayToEnd(kRestart, dir.Path());
        ASSERT_EQ(static_cast<int>(restarted.frames.size()), kRestart.frames + 1)
            << "the game did not start again";
        const StoreRows& again = restarted.frames.back().rows;
        for (const std::string& key : m_winKeys)
            EXPECT_STREQ(Show(again, key), Show(*after, key))
                << key << " changed when the game started again";
    }

    void ExpectWholeWinOrNone(const StoreRows& after) {
        const bool none = Agree(after, m_before, m_winKeys), whole = Agree(after, m_won, m_winKeys);
        if (!none && !whole) {
            std::string keys;
            for (const std::string& key : m_winKeys)
                keys += "\n  " + key + ": " + Show(after, key) + " (before the win " + Show(m_before, key) +
                        ", after it " + Show(m_won, key) + ")";
            ADD_FAILURE() << "half a win was saved:" << keys;
        }
        const char* wallet = Show(after, std::string(SaveKeys::kDiamond.key));
        const int diamonds = std::stoi(wallet);
        EXPECT_GE(diamonds, 0);
        EXPECT_TRUE(diamonds == m_walletBefore || diamonds == m_walletWon)
            << "the wallet holds " << diamonds << ", neither " << m_walletBefore
            << " from before the win nor " << m_walletWon << " from after it";
    }

    int m_win = -1;
    StoreRows m_before, m_won;
    std::set<std::string> m_winKeys;
    int m_walletBefore = 0, m_walletWon = 0;
};

TEST_F(KillDuringWin, AfterEachCommitOfTheWinFrame) {
    const int commits = SharedReference(kLevelWin).frames[m_win].commits;
    ASSERT_GT(commits, 0);
    for (int k = 1; k <= commits; ++k) {
        SCOPED_TRACE("killed after commit " + std::to_string(k) + " of " + std::to_string(commits) +
                     " in the win frame " + std::to_string(m_win));
        KillAndCheck({m_win, 0, k});
    }
}

TEST_F(KillDuringWin, AtRandomInstantsAroundTheWin) {
    const Reference& ref = SharedReference(kLevelWin);
    // The kill right after the win's commit is the case above.
    const std::vector<int> frames{m_win - 1, m_win, m_win + kPanelFrames};
    const unsigned seed = KillSeed();
    std::mt19937 random(seed);
    const int kills = KillCount(static_cast<int>(frames.size()));
    for (int trial = 0; trial < kills; ++trial) {
        const KillMoment moment = RandomKillMoment(ref, frames[trial % frames.size()], random);
        SCOPED_TRACE("seed " + std::to_string(seed) + ", kill " + std::to_string(trial) + " in frame " +
                     std::to_string(moment.frame) + " (the win frame is " + std::to_string(m_win) +
                     ") after " + std::to_string(moment.delaySeconds * 1e6) + " us");
        KillAndCheck(moment);
    }
}

}  // namespace
}  // namespace marbo::game::test
