/*
 * Checks the pure text functions behind the online leaderboard: escaping a name for a request
 * path, reading the pipe-separated list and reading the first score from XML. Both parsers return
 * an optional, so an answer that cannot be read stays distinct from a list without rows or a score
 * of 0.
 */
#include <gtest/gtest.h>

#include "game/online/leaderboard_text.h"

using namespace marbo::game;

namespace {

TEST(LeaderboardText, NamesAreEscapedForThePath) {
    struct Case {
        const char* name;
        const char* escaped;
    };
    // A space becomes a plus, and other escaped characters become lower-case hex, byte by byte:
    // each Arabic letter takes two bytes in UTF-8 and so two escapes.
    const Case cases[] = {
        {"Ann Lee", "Ann+Lee"},
        {"a/b", "a%2fb"},
        {"سارا", "%d8%b3%d8%a7%d8%b1%d8%a7"},
        {"x!\"#$%&'+,:;<=>?@[\\]^`{|}", "x%21%22%23%24%25%26%27%2b%2c%3a%3b%3c%3d%3e%3f%40%5b%5c%5d%5e%60%7b%7c%7d"},
        {"tab\there\x7f", "tab%09here%7f"},
        {"keep-_.~()*09AZaz", "keep-_.~()*09AZaz"},
        {"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(EscapeLeaderboardName(c.name), c.escaped) << c.name;
}

TEST(LeaderboardText, PipeListTakesTheFirstTwoFieldsOrRefusesTheAnswer) {
    // The flag chooses the pair to fill: true for username and score, false for username2 and
    // score2. Blank lines are skipped, and spaces, a carriage return or a plus sign around the
    // number are accepted.
    auto list = ParsePipeList("Ann|90|0||12/24/2026 10:00:00 PM|0\n\nBob| -5 \r\nCy|+7|x|y\n", true);
    ASSERT_TRUE(list);
    ASSERT_EQ(list->size(), 3u);
    EXPECT_EQ((*list)[0].username, "Ann");
    EXPECT_EQ((*list)[0].score, 90);
    EXPECT_EQ((*list)[1].score, -5);
    EXPECT_EQ((*list)[2].score, 7);
    EXPECT_TRUE((*list)[2].username2.empty());

    auto board2 = ParsePipeList("Dee|3", false);
    ASSERT_TRUE(board2);
    EXPECT_EQ((*board2)[0].username2, "Dee");
    EXPECT_EQ((*board2)[0].score2, 3);
    EXPECT_TRUE((*board2)[0].username.empty());

    ASSERT_TRUE(ParsePipeList("", true));
    EXPECT_TRUE(ParsePipeList("\n\n", true)->empty());
    // One bad row refuses the whole answer, even after a good one. 2147483648 is one more than an
    // int holds.
    for (const char* bad : {"Ann|90\nBob\n", "Ann|ninety", "Ann|", "Ann|2147483648", "<html><body>Oops</body></html>"})
        EXPECT_FALSE(ParsePipeList(bad, true)) << bad;
    // Written as a subtraction because 2147483648 does not fit an int literal.
    EXPECT_EQ((*ParsePipeList("Min|-2147483648", true))[0].score, -2147483647 - 1);
}

TEST(LeaderboardText, FirstXmlScore) {
    EXPECT_EQ(ParseFirstXmlScore("<lb><leaderboard><entry><name>A</name><score>1234</score></entry>"
                                 "<entry><name>B</name><score>99</score></entry></leaderboard></lb>"),
              1234);
    // The cut-off answer ending in 12 must give nothing, since the rest of the number may be lost.
    for (const char* none : {"", "<lb><leaderboard></leaderboard></lb>", "<lb><leaderboard><entry><score>12",
                             "<!DOCTYPE html><html><body>Oops</body></html>", "<lb><score></score></lb>",
                             "<lb><score>many</score></lb>"})
        EXPECT_FALSE(ParseFirstXmlScore(none)) << none;
}

}  // namespace
