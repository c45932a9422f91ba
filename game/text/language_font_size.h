#pragma once
#include <string>

#include "engine/core/field_codec.h"

namespace marbo::game {

/// The font size a localized text uses in one language.
struct LanguageFontSize {
    std::string languageCode;
    int fontsize = 0;
};

}  // namespace marbo::game

namespace marbo {

/// Written in scene data as {"languageCode": "FA", "fontsize": 40}.
template <>
struct FieldCodec<game::LanguageFontSize> {
    static std::string Read(game::LanguageFontSize& m, const nlohmann::json& v, RefResolver& refs);
    static void Remap(game::LanguageFontSize&, const IdRemap&) {}
    static nlohmann::json Write(const game::LanguageFontSize& m);
};

}  // namespace marbo
