/*
 * Reads and writes a block of state colours as a JSON object; reading changes just the keys
 * present and stops at the first error.
 */
#include "engine/ui/color_block.h"

namespace marbo {

std::string FieldCodec<ColorBlock>::Read(ColorBlock& m, const nlohmann::json& v, RefResolver& refs) {
    if (!v.is_object()) return JsonTypeError("an object of state colours", v);
    for (const auto& [key, value] : v.items()) {
        Color* c = key == "normalColor"        ? &m.normalColor
                   : key == "highlightedColor" ? &m.highlightedColor
                   : key == "pressedColor"     ? &m.pressedColor
                   : key == "selectedColor"    ? &m.selectedColor
                   : key == "disabledColor"    ? &m.disabledColor
                                               : nullptr;
        // Keys read before a failing one stay stored in m, so an error can leave the block partly
        // changed. The key is put in front of the message to show which entry failed.
        if (c) {
            if (std::string e = FieldCodec<Color>::Read(*c, value, refs); !e.empty()) return key + ": " + e;
        } else if (key == "colorMultiplier") {
            if (std::string e = FieldCodec<float>::Read(m.colorMultiplier, value, refs); !e.empty())
                return key + ": " + e;
        } else {
            // An unknown key is an error, so a misspelt one is reported instead of leaving its
            // default in place.
            return "unknown colour block key \"" + key + "\"";
        }
    }
    return {};
}

// Writes all six keys, defaults included, so reading the result replaces the whole block.
nlohmann::json FieldCodec<ColorBlock>::Write(const ColorBlock& m) {
    return {{"normalColor", FieldCodec<Color>::Write(m.normalColor)},
            {"highlightedColor", FieldCodec<Color>::Write(m.highlightedColor)},
            {"pressedColor", FieldCodec<Color>::Write(m.pressedColor)},
            {"selectedColor", FieldCodec<Color>::Write(m.selectedColor)},
            {"disabledColor", FieldCodec<Color>::Write(m.disabledColor)},
            {"colorMultiplier", m.colorMultiplier}};
}

}  // namespace marbo
