/*
 * Converts one language and size pair between JSON and the struct; reading stops at the first bad
 * entry and returns its error text, or an empty string on success.
 */
#include "game/text/language_font_size.h"

namespace marbo {

std::string FieldCodec<game::LanguageFontSize>::Read(game::LanguageFontSize& m, const nlohmann::json& v,
                                                      RefResolver& refs) {
    if (!v.is_object()) return "expected an object";
    // Keys left out of the object end up as an empty code and size 0, not as values from before.
    m = {};
    for (const auto& [key, value] : v.items()) {
        std::string e;
        if (key == "languageCode") e = FieldCodec<std::string>::Read(m.languageCode, value, refs);
        else if (key == "fontsize") e = FieldCodec<int>::Read(m.fontsize, value, refs);
        else e = "unknown key";
        if (!e.empty()) return "\"" + key + "\": " + e;
    }
    return {};
}

nlohmann::json FieldCodec<game::LanguageFontSize>::Write(const game::LanguageFontSize& m) {
    return {{"languageCode", m.languageCode}, {"fontsize", m.fontsize}};
}

}  // namespace marbo
