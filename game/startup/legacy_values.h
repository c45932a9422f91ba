#pragma once
#include <optional>
#include <string_view>

namespace marbo::game {

/// Reads the boolean text older saves wrote ("True" or "False" in any letter case); nothing for any other
/// text.
std::optional<bool> ParseLegacyBool(std::string_view text);

/// The three stars of a level as older saves wrote them: '1' for an earned star, any other character for
/// one not earned, first to third.
struct LegacyStars {
    bool first, second, third;
};

/// Reads the first three characters of an old star string; nothing when it is shorter than three.
std::optional<LegacyStars> ParseLegacyStars(std::string_view text);

}  // namespace marbo::game
