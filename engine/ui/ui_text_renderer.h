#pragma once
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/math.h"
#include "engine/text/glyph_atlas.h"
#include "engine/text/text_anchor.h"
#include "engine/text/text_layout.h"
#include "engine/text/text_shaper.h"

namespace marbo {

class UiPainter;

/// What to lay out: a text in a box of pixels with a font by logical name (see FontRegistry).
struct UiTextRequest {
    std::string_view text;
    std::string_view font;
    int pixelSize = 16;
    Vec2 box{0, 0};
    TextAnchor anchor = TextAnchor::UpperLeft;
    bool wordWrap = true;
    float lineSpacing = 1.f;
};

/// Turns UI texts into glyph quads: one glyph atlas for the UI and a shaper per font name (with the
/// Latin font as fallback for the runs a font has no letters for).
class UiTextRenderer {
  public:
    UiTextRenderer();
    GlyphAtlas& atlas() { return m_atlas; }
    /// The shaper of a font name, or nullptr when the font cannot be loaded (looked up once).
    const TextShaper* Shaper(std::string_view font);
    /// Lays a text out in box space; empty when the font is missing.
    TextLayoutResult Layout(const UiTextRequest& request);
    /// Adds the quads of a laid-out text whose box's bottom-left corner is at `origin` (pixels), scaled
    /// about that corner by `scale`.
    static void Emit(const TextLayoutResult& layout, Vec2 origin, Color color, UiPainter& painter,
                     float scale = 1.f);

  private:
    GlyphAtlas m_atlas;
    std::map<std::string, std::unique_ptr<TextShaper>, std::less<>> m_shapers;
};

}  // namespace marbo
