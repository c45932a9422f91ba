/*
 * Parses old save texts without touching the store; a text it cannot read gives nullopt, which
 * UpdateInitializer logs and skips.
 */
#include "game/startup/legacy_values.h"

#include <algorithm>
#include <cctype>

namespace marbo::game {

namespace {

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    // The sizes are compared first because this form of std::equal would read past the end of a
    // shorter b. The casts matter because tolower is undefined for negative char values.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

}  // namespace

std::optional<bool> ParseLegacyBool(std::string_view text) {
    if (EqualsIgnoringCase(text, "true")) return true;
    if (EqualsIgnoringCase(text, "false")) return false;
    return std::nullopt;
}

std::optional<LegacyStars> ParseLegacyStars(std::string_view text) {
    if (text.size() < 3) return std::nullopt;
    // "101" gives the first and third stars; characters after the third are ignored.
    return LegacyStars{text[0] == '1', text[1] == '1', text[2] == '1'};
}

}  // namespace marbo::game
