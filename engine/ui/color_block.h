#pragma once
#include "engine/core/field_codec.h"
#include "engine/core/math.h"

namespace marbo {

/// A selectable's tints by state; they multiply its target graphic's colour. Hover and keyboard
/// selection are not tracked (touch screens have neither), so `highlightedColor` and `selectedColor`
/// are kept for scene data only.
struct ColorBlock {
    Color normalColor{1, 1, 1, 1};
    Color highlightedColor{0.9607843f, 0.9607843f, 0.9607843f, 1};
    Color pressedColor{0.7843137f, 0.7843137f, 0.7843137f, 1};
    Color selectedColor{0.9607843f, 0.9607843f, 0.9607843f, 1};
    Color disabledColor{0.7843137f, 0.7843137f, 0.7843137f, 0.5f};
    float colorMultiplier = 1.f;
    bool operator==(const ColorBlock&) const = default;
};

/// Scene data: an object with any of the block's keys, e.g. {"normalColor": "#4e2746ff"}.
template <>
struct FieldCodec<ColorBlock> {
    static std::string Read(ColorBlock& m, const nlohmann::json& v, RefResolver& refs);
    static void Remap(ColorBlock&, const IdRemap&) {}
    static nlohmann::json Write(const ColorBlock& m);
};

}  // namespace marbo
