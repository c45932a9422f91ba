#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/online/highscore.h"

namespace marbo::game {

/// A player name as it goes into a leaderboard path: UTF-8 bytes, a space as "+", control and non-ASCII
/// bytes and the reserved punctuation as "%" with two lower-case hex digits.
std::string EscapeLeaderboardName(std::string_view name);

/// A decimal 32-bit integer with optional blanks around it and an optional sign; empty when it is not one.
std::optional<int> ParseLenientInt(std::string_view text);

/// The entries of a "pipe" list answer, best first (`isInfi1` picks the board's name and score pair);
/// empty when a line has no "|" or a score that is not an integer.
std::optional<std::vector<Highscore>> ParsePipeList(std::string_view text, bool isInfi1);

/// The value of the first "score" element of an XML answer; empty when the text is not well-formed XML,
/// has no such element or its value is not an integer.
std::optional<int> ParseFirstXmlScore(const std::string& text);

}  // namespace marbo::game
