// Every level of the shipped catalogue is played headless from its recorded solution and must be won with
// all three stars: every diamond taken and the finish reached within the move limit. Each solution is also
// replayed with its swipes re-spaced evenly, from a quick player's pace to a slow one's, and must win so too.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/content/content.h"
#include "engine/core/log.h"
#include "engine/runtime/runtime.h"
#include "game/game_setup.h"
#include "game/level/level_group.h"
#include "game/level/star_level.h"
#include "game/play/solution_runner.h"

namespace marbo::game::test {
namespace {

// Types and content are loaded once, as the app does, before the tests are listed.
const std::vector<std::string>& LoadProblems() {
    static const std::vector<std::string> problems = [] {
        Log::SetQuiet(true);
        RegisterEngineTypes();
        RegisterGameTypes();
        return LoadContent(MARBO_CONTENT_DIR);
    }();
    return problems;
}

const LevelGroup* Catalogue() {
    LoadProblems();
    return Content::Get().Find<LevelGroup>("LevelGroup");
}

std::vector<std::string> CatalogueScenes() {
    std::vector<std::string> scenes;
    if (const LevelGroup* group = Catalogue())
        for (int i = 0; i < group->Count(); ++i)
            if (const StarLevel* level = group->At(i)) scenes.push_back(level->levelSceneName);
    return scenes;
}

TEST(LevelSolutionsContent, LoadsWithoutProblemsAndHasLevels) {
    for (const std::string& p : LoadProblems()) ADD_FAILURE() << p;
    ASSERT_NE(Catalogue(), nullptr);
    EXPECT_FALSE(CatalogueScenes().empty());
}

class LevelSolutionTest : public ::testing::TestWithParam<std::string> {};

TEST_P(LevelSolutionTest, WinsWithThreeStars) {
    const LevelGroup* group = Catalogue();
    ASSERT_NE(group, nullptr);
    const StarLevel* level = nullptr;
    for (int i = 0; i < group->Count(); ++i)
        if (group->At(i) && group->At(i)->levelSceneName == GetParam()) level = group->At(i);
    ASSERT_NE(level, nullptr);

    const std::vector<SolutionResult> runs =
        PlaySolutionAtAllPaces(*level, MARBO_CONTENT_DIR, SolutionFile(MARBO_CONTENT_DIR, GetParam()));
    ASSERT_TRUE(runs.front().hasSolution) << runs.front().error;
    EXPECT_GT(runs.size(), 1u) << "replayed at no even pace";
    for (const SolutionResult& r : runs) {
        SCOPED_TRACE(r.pace > 0 ? "one swipe every " + std::to_string(r.pace) + " s" : "as recorded");
        SCOPED_TRACE("frame " + std::to_string(r.frameTime) + (r.tutorialDone ? ", tutorial over" : ""));
        EXPECT_EQ(r.error, "");
        if (r.guided) {
            // The guided play returns to the main menu, pays nothing and leaves the first-run grant whole.
            EXPECT_TRUE(r.returnedToMenu);
            EXPECT_FALSE(r.won);
            EXPECT_EQ(r.diamondsLeft, 0);
            EXPECT_EQ(r.walletInMenu, 20);
            continue;
        }
        EXPECT_TRUE(r.won);
        EXPECT_EQ(r.diamondsLeft, 0) << r.diamondsCollected << " collected";
        EXPECT_LE(r.moves, r.limit);
        EXPECT_EQ(r.stars, 3);
        EXPECT_EQ(r.panelStars, r.stars) << "the win panel must show the stars that were saved";
    }

    // Reduced motion changes only the looks: the recorded play ends the same way at the same moment.
    const SolutionResult& full = runs.front();
    const SolutionResult still = PlaySolution(*level, MARBO_CONTENT_DIR,
                                              SolutionFile(MARBO_CONTENT_DIR, GetParam()), 0, 0, false, true);
    SCOPED_TRACE("reduced motion");
    EXPECT_EQ(still.error, "");
    EXPECT_EQ(still.won, full.won);
    EXPECT_EQ(still.returnedToMenu, full.returnedToMenu);
    EXPECT_EQ(still.moves, full.moves);
    EXPECT_EQ(still.stars, full.stars);
    EXPECT_EQ(still.diamondsCollected, full.diamondsCollected);
    EXPECT_DOUBLE_EQ(still.gameSeconds, full.gameSeconds);
}

INSTANTIATE_TEST_SUITE_P(Catalogue, LevelSolutionTest, ::testing::ValuesIn(CatalogueScenes()),
                         [](const ::testing::TestParamInfo<std::string>& info) { return info.param; });

}  // namespace
}  // namespace marbo::game::test
