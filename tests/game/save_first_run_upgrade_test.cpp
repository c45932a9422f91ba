/*
 * Checks how values under legacy keys become current ones, from the text parsers up to the whole
 * menu. The parser tests hand text straight to ParseLegacyBool and ParseLegacyStars. The fixture
 * tests seed legacy keys and then either run the menu through StartMenu or call InitializeUpdates
 * on a lone component. Seeding has to come first, because the conversion reads the store while
 * those calls run.
 */
#include <optional>
#include <string>

#include "game/startup/legacy_values.h"
#include "save_first_run_fixture.h"

using namespace marbo;
using namespace marbo::game;
using namespace marbo::game::test;

namespace {

TEST_F(FirstRunTest, APre105SaveIsConvertedToTheCurrentKeys) {
    PlayerPrefs::SetInt("DiamonsNumberCollected", 37);
    PlayerPrefs::SetInt("EnerjisNumberCollected", 4);
    // Eighteen digits do not fit a 32-bit int, so the time is stored as text and has to arrive
    // under the new key unchanged.
    PlayerPrefs::SetString("LastGetEnerjTime", "638000000000000000");
    // Old stars are stored under the scene name, new ones under the level key: "101" under "lvl1"
    // becomes 1, 0, 1 under the three "L1" keys.
    PlayerPrefs::SetString("lvl1", "101");
    PlayerPrefs::SetString("lvl2", "011");
    PlayerPrefs::SetInt("L2IsGetFirstStar", 1);  // replaced by the old value
    // Old skin flags are stored under the template name, while current ownership is stored under
    // the item key, here "cube1".
    PlayerPrefs::SetString("RedCube", "true");
    PlayerPrefs::SetString("GoldCube", "False");
    StartMenu();

    EXPECT_EQ(Int("Diamond"), 37);
    EXPECT_EQ(Int("Energy"), 4);
    EXPECT_EQ(PlayerPrefs::GetString("LastTimeGetEnergy"), "638000000000000000");
    EXPECT_EQ(Int("L1IsGetFirstStar"), 1);
    EXPECT_EQ(Int("L1IsGetSecondStar"), 0);
    EXPECT_EQ(Int("L1IsGetThirdStar"), 1);
    EXPECT_EQ(Int("L2IsGetFirstStar"), 0);
    EXPECT_EQ(Int("L2IsGetSecondStar"), 1);
    EXPECT_EQ(Int("L2IsGetThirdStar"), 1);
    // No "lvl3" value was seeded, and an absent legacy value writes no stars, not even zeros.
    EXPECT_FALSE(PlayerPrefs::HasKey("L3IsGetFirstStar"));
    // The conversion opens no level; the first run opens the first one.
    EXPECT_TRUE(levels[0]->IsOpen());
    EXPECT_FALSE(levels[1]->IsOpen());
    EXPECT_FALSE(skins[0]->IsOpen());
    EXPECT_TRUE(skins[1]->IsOpen());
    // An old "False" leaves the key absent instead of storing 0.
    EXPECT_FALSE(PlayerPrefs::HasKey("cube2"));
    EXPECT_EQ(PlayerPrefs::GetString("RedCube"), "true");  // legacy keys stay as they were
    EXPECT_EQ(PlayerPrefs::GetString("lvl1"), "101");
    EXPECT_TRUE(Log::Contains(LogLevel::Info, "Update v1.05 Initialized"));
}

// The whole text has to match apart from letter case. There is no trimming and no prefix match, so
// " True", "Tru" and "truee" give nullopt, and so does "1".
TEST(LegacyValues, SkinFlagsAreBooleanTextInAnyLetterCase) {
    const struct {
        const char* text;
        std::optional<bool> value;
    } cases[] = {{"True", true},          {"true", true},        {"TRUE", true},
                 {"tRuE", true},          {"False", false},      {"false", false},
                 {"FALSE", false},        {"yes", std::nullopt}, {"1", std::nullopt},
                 {" True", std::nullopt}, {"Tru", std::nullopt}, {"", std::nullopt},
                 {"truee", std::nullopt}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ParseLegacyBool(c.text), c.value);
    }
}

// The first three characters count by position and the rest is ignored, so "111x" earns three
// stars. Anything but '1' is no star: "1 1" gives the first and third. Shorter text gives nullopt,
// which differs from a valid result with no stars, such as "abc".
TEST(LegacyValues, StarStringsNeedThreeCharactersAndOnlyAOneEarnsAStar) {
    const struct {
        const char* text;
        bool valid, first, second, third;
    } cases[] = {{"101", true, true, false, true},  {"011", true, false, true, true},
                 {"111x", true, true, true, true},  {"abc", true, false, false, false},
                 {"1 1", true, true, false, true},  {"10", false, false, false, false},
                 {"1", false, false, false, false}, {"", false, false, false, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const std::optional<LegacyStars> stars = ParseLegacyStars(c.text);
        ASSERT_EQ(stars.has_value(), c.valid);
        // For the short strings the expected result is nullopt, so there is nothing to
        // dereference.
        if (!stars) continue;
        EXPECT_EQ(stars->first, c.first);
        EXPECT_EQ(stars->second, c.second);
        EXPECT_EQ(stars->third, c.third);
    }
}

TEST_F(FirstRunTest, MalformedLegacyValuesAreSkippedWithAWarningAndChangeNothing) {
    PlayerPrefs::SetString("PlayerDefault", "yes");
    PlayerPrefs::SetString("RedCube", "TRUE");
    PlayerPrefs::SetString("lvl1", "10");
    // A star already stored under the current key, to show that a skipped legacy value does not
    // reset it.
    PlayerPrefs::SetInt("L1IsGetFirstStar", 1);
    PlayerPrefs::SetString("lvl2", "1");
    PlayerPrefs::SetString("lvl3", "111");
    StartMenu();

    EXPECT_TRUE(Log::Contains(
        LogLevel::Warning,
        "Update v1.05: skipped the skin flag under \"PlayerDefault\": \"yes\" is not True or False"));
    EXPECT_TRUE(Log::Contains(
        LogLevel::Warning,
        "Update v1.05: skipped the stars under \"lvl1\": \"10\" is shorter than three characters"));
    EXPECT_TRUE(Log::Contains(
        LogLevel::Warning,
        "Update v1.05: skipped the stars under \"lvl2\": \"1\" is shorter than three characters"));
    EXPECT_FALSE(PlayerPrefs::HasKey("cube0"));
    EXPECT_EQ(Int("L1IsGetFirstStar"), 1);
    // Skipping is per level, not per star: the two characters of "10" are not used to fill in the
    // first two stars.
    EXPECT_FALSE(PlayerPrefs::HasKey("L1IsGetSecondStar"));
    EXPECT_FALSE(PlayerPrefs::HasKey("L2IsGetFirstStar"));
    // The well-formed values around them are still converted.
    EXPECT_TRUE(skins[1]->IsOpen());
    EXPECT_TRUE(levels[2]->IsGetFirstStar() && levels[2]->IsGetSecondStar() && levels[2]->IsGetThirdStar());
    EXPECT_TRUE(Log::Contains(LogLevel::Info, "Update v1.05 Initialized"));
}

// Because an old false writes nothing, a skin owned under its current key is not taken away.
TEST_F(FirstRunTest, AnOldFalseLeavesAnOwnedSkinOwned) {
    PlayerPrefs::SetInt("cube2", 1);
    PlayerPrefs::SetString("GoldCube", "false");
    StartMenu();
    EXPECT_TRUE(skins[2]->IsOpen());
}

// The choice does not compare version numbers: "1.04" is below 1.05 and still does not convert.
// Only the text "null" does, which is also what the key's default returns when nothing is stored.
TEST_F(FirstRunTest, TheConversionRunsOnlyWhenNoVersionWasEverRecorded) {
    const struct {
        std::string previous;
        bool converts;
    } cases[] = {{Application::version(), false}, {"1.04", false}, {"1.06", false}, {"null", true}};
    // One component serves the four cases, since InitializeUpdates is called directly and no menu
    // frames are needed.
    GameObject* object = GameObject::Create("Upgrade");
    UpdateInitializer* upgrade = object->AddComponent<UpdateInitializer>();
    upgrade->levelGroupSeasonOne = &group;
    upgrade->cubeGroup = &cubes;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.previous);
        // Each case needs an empty store and a new log capture; otherwise the keys and messages of
        // a converting case would leak into the next one.
        PlayerPrefs::InstallFreshMemoryStore();
        Log::BeginCapture();
        PlayerPrefs::SetString("PreviousVersionInstalled", c.previous);
        PlayerPrefs::SetInt("DiamonsNumberCollected", 37);
        PlayerPrefs::SetString("lvl1", "111");
        upgrade->InitializeUpdates();
        // front() also fixes the order: the version line is logged before anything else, and it
        // shows the previous version as it was before being overwritten.
        EXPECT_EQ(Log::Captured().front().text, "previousVersionInstalled : " + c.previous +
                                                    " , VersionInstalled : " + Application::version());
        EXPECT_EQ(Log::Contains("Update v1.05 Initialized"), c.converts);
        EXPECT_EQ(PlayerPrefs::HasKey("Diamond"), c.converts);
        EXPECT_EQ(levels[0]->IsGetFirstStar(), c.converts);
        // Recorded now in every case: a later start never converts again.
        EXPECT_EQ(PlayerPrefs::GetString("PreviousVersionInstalled"), Application::version());
    }
}

}  // namespace
