// The whole game killed with SIGKILL while it saves: on its first start (the first run's grants) and while
// it switches from the main menu to a level. Every value the store had committed before the kill must be
// there afterwards, and the store must open clean.
//
// A child process runs the game (game_child.h); the parent lets it run to the frame it picked, sends that
// frame's order, waits a random part of the frame's length and kills it.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "tests/play/game_child.h"

namespace marbo::game::test {
namespace {

// The first start: the main menu makes its grants at its first physics step, and at frame 20 the first
// level is asked for.
constexpr ChildPlan kFirstStart{"Start", 20, "lvl1", false, 40};

/// The frames whose rows differ from the frame before's, within [first, last].
std::vector<int> SavingFrames(const Reference& ref, int first, int last) {
    std::vector<int> frames;
    for (int f = std::max(first, 1); f <= last && f < static_cast<int>(ref.frames.size()); ++f)
        if (ref.frames[f].rows != ref.frames[f - 1].rows) frames.push_back(f);
    return frames;
}

/// Kills the game `kills` times, each in one of `frames` (turn about) at a random instant of it, and checks
/// the store after each kill.
void KillAndCheck(const ChildPlan& plan, const std::vector<int>& frames, int kills) {
    const Reference& ref = SharedReference(plan);
    LoadGameForChildren();
    ASSERT_EQ(static_cast<int>(ref.frames.size()), plan.frames + 1) << "the run without a kill ended early";
    ASSERT_FALSE(frames.empty());
    const unsigned seed = KillSeed();
    std::mt19937 random(seed);
    for (int trial = 0; trial < kills; ++trial) {
        const KillMoment moment = RandomKillMoment(ref, frames[trial % frames.size()], random);
        SCOPED_TRACE("seed " + std::to_string(seed) + ", kill " + std::to_string(trial) + " in frame " +
                     std::to_string(moment.frame) + " after " + std::to_string(moment.delaySeconds * 1e6) +
                     " us");
        testing::TempDir dir;
        const std::optional<StoreRows> before = KillChild(plan, dir.Path(), moment);
        ASSERT_TRUE(before);
        const std::optional<StoreRows> after = ReopenAfterKill(dir.Path());
        ASSERT_TRUE(after);
        ExpectNothingLost(ref, moment.frame, *before, *after);
    }
}

TEST(KillDuringSaves, FirstRunGrants) {
    const std::vector<int> frames =
        SavingFrames(SharedReference(kFirstStart), 1, kFirstStart.switchFrame - 1);
    ASSERT_FALSE(frames.empty()) << "the first start saved nothing";
    KillAndCheck(kFirstStart, frames, KillCount(10));
}

TEST(KillDuringSaves, SceneSwitchFromMenuToLevel) {
    const int s = kFirstStart.switchFrame;
    std::vector<int> frames{s, s + 1, s + 2};
    for (int f : SavingFrames(SharedReference(kFirstStart), s, kFirstStart.frames))
        if (std::find(frames.begin(), frames.end(), f) == frames.end()) frames.push_back(f);
    KillAndCheck(kFirstStart, frames, KillCount(8));
}

}  // namespace
}  // namespace marbo::game::test
