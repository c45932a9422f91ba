/*
 * Checks how level entries keep their progress in PlayerPrefs and how a LevelGroup finds entries
 * and opens the ones that follow. Most tests build a small catalogue in memory through Add, write
 * flags through the entries or straight into the store, and read them back the other way. The last
 * test loads the shipped content instead and looks for clashing keys and scenes. The store is
 * shared state, so table-driven tests install a fresh one for each case.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/content/content.h"
#include "engine/core/log.h"
#include "engine/runtime/runtime.h"
#include "engine/store/player_prefs.h"
#include "game/game_setup.h"
#include "game/level/level_group.h"
#include "tests/support/game_test.h"

using namespace marbo;
using namespace marbo::game;

namespace {

class LevelCatalogueTest : public marbo::game::test::GameTest {
  protected:
    void SetUp() override { GameTest::SetUp(); }

    // The fixture owns the entry through `levels`, while the group holds a plain pointer to it.
    // The returned reference stays good as more entries are added, because the vector moves the
    // unique_ptr and not the StarLevel it points to.
    StarLevel& Add(const std::string& key, const std::string& scene) {
        auto level = std::make_unique<StarLevel>();
        level->name = key;
        level->levelKey = key;
        level->levelSceneName = scene;
        group.levels.push_back(level.get());
        levels.push_back(std::move(level));
        return *levels.back();
    }

    std::vector<std::unique_ptr<StarLevel>> levels;
    LevelGroup group;
};

struct FlagCase {
    std::optional<int> stored;  // nothing: the key was never written
    bool reads;
};

// Only a stored 1 counts as true. The 2 and -1 cases would fail if a getter merely tested for
// non-zero, and the absent case shows that a missing key reads as false.
TEST_F(LevelCatalogueTest, ProgressFlagsReadTrueOnlyForAStoredOne) {
    const FlagCase cases[] = {{std::nullopt, false}, {1, true}, {0, false}, {2, false}, {-1, false}};
    const StarLevel& level = Add("lvl7", "lvl7");
    Hint hint;
    hint.key = "lvl7Hint";
    for (const FlagCase& c : cases) {
        SCOPED_TRACE(c.stored ? std::to_string(*c.stored) : "absent");
        PlayerPrefs::InstallFreshMemoryStore();
        if (c.stored) {
            // The same value goes under all four suffixes, so one expected answer serves each
            // getter, HasAnyStar included.
            for (const char* suffix : {"IsOpen", "IsGetFirstStar", "IsGetSecondStar", "IsGetThirdStar"})
                PlayerPrefs::SetInt(std::string("lvl7") + suffix, *c.stored);
            PlayerPrefs::SetInt("lvl7Hint", *c.stored);
        }
        EXPECT_EQ(level.IsOpen(), c.reads);
        EXPECT_EQ(level.IsGetFirstStar(), c.reads);
        EXPECT_EQ(level.IsGetSecondStar(), c.reads);
        EXPECT_EQ(level.IsGetThirdStar(), c.reads);
        EXPECT_EQ(level.HasAnyStar(), c.reads);
        EXPECT_EQ(hint.IsOpen(), c.reads);
    }
}

TEST_F(LevelCatalogueTest, WritesGoToTheStoreAtOnceUnderTheExactKeys) {
    const StarLevel& level = Add("lvl7", "lvl7");
    level.Open();
    level.SetIsGetSecondStar(true);
    // The default of -5 is a value no write here produces, so a missing key cannot pass for a
    // stored 0 or 1.
    EXPECT_EQ(PlayerPrefs::GetInt("lvl7IsOpen", -5), 1);
    EXPECT_EQ(PlayerPrefs::GetInt("lvl7IsGetSecondStar", -5), 1);
    EXPECT_FALSE(PlayerPrefs::HasKey("lvl7IsGetFirstStar"));

    // Writing false clears an earned star: the level run must or the old value in itself.
    level.SetIsGetSecondStar(false);
    EXPECT_EQ(PlayerPrefs::GetInt("lvl7IsGetSecondStar", -5), 0);
    EXPECT_FALSE(level.IsGetSecondStar());

    Hint hint;
    hint.key = "boughtHint7";
    hint.Open();
    EXPECT_EQ(PlayerPrefs::GetInt("boughtHint7", -5), 1);

    // Nothing is cached: a value written behind the asset's back is what it reads next.
    PlayerPrefs::SetInt("lvl7IsOpen", 0);
    EXPECT_FALSE(level.IsOpen());
}

// A scene name is matched exactly, case included, and the first match wins; an index is found by
// the asset's address. So "lvl2" gives b, yet the twin with the same scene still has its own
// index, 2.
TEST_F(LevelCatalogueTest, LookUpsBySceneNameAndByAsset) {
    const StarLevel& a = Add("a", "lvl1");
    const StarLevel& b = Add("b", "lvl2");
    const StarLevel& twin = Add("c", "lvl2");
    EXPECT_EQ(group.GetLevelData("lvl1"), &a);
    EXPECT_EQ(group.GetLevelData("lvl2"), &b);  // the earlier of two entries with one scene
    EXPECT_EQ(group.GetLevelData("LVL1"), nullptr);
    EXPECT_EQ(group.GetLevelData("lvl9"), nullptr);
    EXPECT_EQ(group.GetLevelData(""), nullptr);

    EXPECT_EQ(group.GetLevelIndex(&twin), 2);
    StarLevel stranger;
    stranger.levelSceneName = "lvl1";
    EXPECT_EQ(group.GetLevelIndex(&stranger), -1);  // the same scene name is not the same asset
    EXPECT_EQ(group.GetLevelIndex(nullptr), -1);
    // Three entries make 0 to 2 the valid range, so 3 is the first index past the end.
    EXPECT_EQ(group.At(3), nullptr);
    EXPECT_EQ(group.At(-1), nullptr);
}

// All numbers are catalogue indexes, not level numbers. `opened` is the complete list expected to
// be open afterwards, so a level opened by mistake fails the case too.
struct OpenCase {
    const char* what;
    int from;
    std::vector<int> starred;
    std::vector<int> opened;
};

// The entry after `from` is opened first, and the walk goes on only while the entry just opened
// has a star. From 1 with 2 and 3 starred, it opens 2, 3 and then 4, where it stops because 4 has
// none. The starting entry itself is not opened.
TEST_F(LevelCatalogueTest, OpeningRunsThroughFinishedLevelsAndStopsAfterTheFirstUnfinished) {
    const OpenCase cases[] = {
        {"next unfinished", 0, {}, {1}},
        {"k+1 and k+2 finished, k+3 not", 1, {2, 3}, {2, 3, 4}},
        {"a finished level further on is not reached", 0, {3}, {1}},
        {"finished up to the end", 2, {3, 4, 5}, {3, 4, 5}},
        {"from the last entry", 5, {}, {}},
        {"from outside the catalogue", -1, {0}, {}},
    };
    for (int i = 0; i < 6; ++i) Add("k" + std::to_string(i), "lvl" + std::to_string(i + 1));
    for (const OpenCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Open flags and stars from the case before would otherwise still be in the store.
        PlayerPrefs::InstallFreshMemoryStore();
        // Any one of the three stars counts as finished.
        for (int i : c.starred) {
            // The index picks which star is earned, so the cases cover all three kinds: entry 3
            // gets the first star, 4 the second and 2 the third.
            if (i % 3 == 0) group.At(i)->SetIsGetFirstStar(true);
            if (i % 3 == 1) group.At(i)->SetIsGetSecondStar(true);
            if (i % 3 == 2) group.At(i)->SetIsGetThirdStar(true);
        }
        group.OpenFollowingLevels(c.from);
        std::vector<int> open;
        for (int i = 0; i < group.Count(); ++i)
            if (group.At(i)->IsOpen()) open.push_back(i);
        EXPECT_EQ(open, c.opened);
    }
}

// The shipped catalogue: loads cleanly, and no two entries share a key or a scene.
using ShippedLevelCatalogue = marbo::game::test::GameTest;

// The hints' pictures are templates of engine components: the base registers every type.
TEST_F(ShippedLevelCatalogue, LoadsWithUniqueKeysScenesAndHints) {
    const std::vector<std::string> problems = Content::Get().Load(MARBO_CONTENT_DIR);
    // The load reports problems for the whole content folder; only those that mention the level
    // assets fail this test.
    for (const std::string& p : problems)
        if (p.find("assets/levels") != std::string::npos) ADD_FAILURE() << p;
    const LevelGroup* group = Content::Get().Find<LevelGroup>("LevelGroup");
    ASSERT_NE(group, nullptr);
    ASSERT_GE(group->Count(), 2);
    std::set<std::string> keys, scenes, hintKeys;
    for (int i = 0; i < group->Count(); ++i) {
        const StarLevel* level = group->At(i);
        ASSERT_NE(level, nullptr) << i;
        SCOPED_TRACE(level->name);
        EXPECT_FALSE(level->levelKey.empty());
        // Progress is stored under levelKey plus a suffix, so two entries with one key would share
        // their open flag and stars. The insert returns false for a key already in the set.
        EXPECT_TRUE(keys.insert(level->levelKey).second) << "shared levelKey " << level->levelKey;
        EXPECT_TRUE(scenes.insert(level->levelSceneName).second) << "shared scene " << level->levelSceneName;
        EXPECT_GT(level->maximumPlayerMoveToGetChallege, 0);
        ASSERT_NE(level->hint, nullptr);
        EXPECT_GT(level->hint->price, 0);
        EXPECT_TRUE(hintKeys.insert(level->hint->key).second) << "shared hint key " << level->hint->key;
        EXPECT_EQ(group->GetLevelIndex(level), i);
    }
    EXPECT_EQ(group->At(0)->levelSceneName, "lvl1");
    // Comes after the last use of `group`, which was found in this shared content.
    Content::Get().Clear();
}

}  // namespace
