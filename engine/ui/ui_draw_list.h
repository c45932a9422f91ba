#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/math.h"

namespace marbo {

class GlyphAtlas;

/// What a UI quad samples: plain colour, a glyph atlas page (coverage in red), or a sprite texture.
enum class UiTextureKind { None, GlyphPage, Sprite };

/// One screen-space quad the UI asks the renderer to draw, in pixels from the bottom-left corner.
/// Texture coordinates are interpolated linearly: `uvMin` is sampled at `min`, `uvMax` at `max`.
/// For sprites (0, 0) is the picture's bottom-left corner and (1, 1) its top-right; for glyph pages
/// v counts rows from the top of the page, so a glyph's `uvMin.y` is greater than its `uvMax.y`.
struct UiQuad {
    Vec2 min{0, 0};
    Vec2 max{0, 0};
    Vec2 uvMin{0, 0};
    Vec2 uvMax{1, 1};
    Color color;
    UiTextureKind texture = UiTextureKind::None;
    int textureIndex = 0;  // glyph page number, or sprite id
    /// Filled images: the fraction of the quad shown, cut from the left. The UI cuts filled images and
    /// masked quads itself (geometry and texture coordinates), so the quads it makes carry 1 here.
    float fill = 1.f;
};

/// The UI's quads for one frame, back to front.
struct UiDrawList {
    std::vector<UiQuad> quads;
    /// The atlas whose pages the GlyphPage quads name; owned by the UI, valid while it lives. A page's
    /// `version` changes when glyphs are added to it.
    const GlyphAtlas* atlas = nullptr;
    /// Sprite names by sprite id. Ids are stable for the UI's life; Clear keeps this table.
    std::vector<std::string> sprites;
    void Clear() { quads.clear(); }
};

}  // namespace marbo
