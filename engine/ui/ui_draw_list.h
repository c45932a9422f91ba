#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/math.h"

namespace marbo {

/// What a UI quad samples: plain colour, a glyph atlas page (coverage in red), or a sprite texture.
enum class UiTextureKind { None, GlyphPage, Sprite };

/// One screen-space quad the UI asks the renderer to draw, in pixels from the bottom-left corner.
struct UiQuad {
    Vec2 min{0, 0};
    Vec2 max{0, 0};
    Vec2 uvMin{0, 0};
    Vec2 uvMax{1, 1};
    Color color;
    UiTextureKind texture = UiTextureKind::None;
    int textureIndex = 0;  // glyph page number, or sprite id
    /// Filled images: the fraction of the quad shown, cut from the left.
    float fill = 1.f;
};

/// The UI's quads for one frame, back to front.
struct UiDrawList {
    std::vector<UiQuad> quads;
    void Clear() { quads.clear(); }
};

}  // namespace marbo
