#pragma once
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/text/glyph_atlas.h"
#include "engine/text/text_anchor.h"
#include "engine/text/text_shaper.h"

namespace marbo {

/// How to lay a text into its box. Pixels; the box's origin is its bottom-left corner, y up.
struct TextLayoutSettings {
    float boxWidth = 0.0f;
    float boxHeight = 0.0f;
    int pixelSize = 16;
    TextAnchor anchor = TextAnchor::UpperLeft;
    /// Break lines at spaces so they fit `boxWidth`; a single word wider than the box keeps its own line.
    bool wordWrap = false;
    /// Multiplies the font's line height between two baselines.
    float lineSpacing = 1.0f;
    /// Paragraph direction; when empty each paragraph takes the direction of its first strong letter.
    std::optional<TextDirection> direction;
};

/// One glyph to draw: a pixel rectangle in box space and its place in an atlas page.
/// The corner (left, top) samples (uvLeft, uvTop); (right, bottom) samples (uvRight, uvBottom).
struct GlyphQuad {
    float left = 0.0f;
    float bottom = 0.0f;
    float right = 0.0f;
    float top = 0.0f;
    float uvLeft = 0.0f;
    float uvTop = 0.0f;
    float uvRight = 0.0f;
    float uvBottom = 0.0f;
    int page = 0;
    std::uint32_t cluster = 0;  ///< byte offset in the text of the character the glyph shows
};

/// One line as placed: its pen start, baseline and advance width in box space.
struct LaidOutLine {
    float x = 0.0f;           ///< left end of the line's advance box
    float baseline = 0.0f;    ///< y of the baseline
    float width = 0.0f;       ///< sum of the glyph advances
    std::uint32_t start = 0;  ///< byte range of the text shown on this line
    std::uint32_t end = 0;
    TextDirection direction = TextDirection::LeftToRight;
};

/// The laid-out text. Line ascender and descender come from the taller of the shaper's two faces.
struct TextLayoutResult {
    std::vector<GlyphQuad> quads;
    std::vector<LaidOutLine> lines;
    float ascender = 0.0f;
    float descender = 0.0f;
    float lineAdvance = 0.0f;  ///< distance between two baselines
};

/// Lays UTF-8 text into lines ('\n' starts a paragraph), aligns them in the box by the anchor and
/// turns every visible glyph into a quad, rasterising glyphs into the atlas as needed.
class TextLayout {
  public:
    static TextLayoutResult Build(std::string_view text, const TextShaper& shaper, GlyphAtlas& atlas,
                                  const TextLayoutSettings& settings);
};

}  // namespace marbo
