#pragma once
#include <string>

#include "engine/text/text_layout.h"
#include "engine/ui/graphic.h"
#include "engine/ui/text_anchor_names.h"

namespace marbo {

/// A UI text: UTF-8 words laid into its rect with a font by logical name ("latin", "persian"; see
/// FontRegistry), shaped right to left where the words are (Persian). `fontSize` is in reference
/// units, so text scales with the canvas. Lines wrap at spaces when `wordWrap`; lines that do not fit
/// the rect's height still show.
///
/// The player's text scale (`textScale`, 1 to 1.5) enlarges every text as far as its box allows: a text
/// is shaped at `fontSize` × the scale, or at the largest smaller step (of 1/8) that fits its box, and
/// never below `fontSize`.
class UiTextRenderer;

class Text : public Graphic {
    MARBO_COMPONENT(Text)
  public:
    std::string text;
    std::string font = "latin";
    int fontSize = 14;
    TextAnchor alignment = TextAnchor::UpperLeft;
    float lineSpacing = 1.f;
    bool wordWrap = true;

    /// Process-wide text scale; texts take a change at their next paint.
    static inline float textScale = 1.f;

    static void Describe(TypeBuilder<Text>& t) {
        DescribeGraphic(t);
        t.Field("text", &Text::text)
            .Field("font", &Text::font)
            .Field("fontSize", &Text::fontSize)
            .Field("alignment", &Text::alignment)
            .Field("lineSpacing", &Text::lineSpacing)
            .Field("wordWrap", &Text::wordWrap);
    }

    void Paint(UiPainter& painter) override;
    /// The layout of the last paint (box space, in pixels of the size it was shaped at): lines and glyph
    /// quads.
    const TextLayoutResult& lastLayout() const { return m_layout; }
    /// The layout the widget paints at text scale `scale` in a `box` of pixels, `pixelSize` being its
    /// font size in pixels: at `pixelSize` × `scale`, or the largest smaller step that fits `box`, or
    /// at `pixelSize` when none does.
    TextLayoutResult LayoutScaled(UiTextRenderer& renderer, int pixelSize, Vec2 box, float scale) const;

  private:
    /// What the kept layout was made from: the unscaled settings, and the scale and pixel size it was
    /// shaped at.
    struct LayoutKey {
        std::string text, font;
        int fontSize = -1;
        int pixelSize = 0;
        float scale = 1.f;
        float textScale = 1.f;
        Vec2 box{-1, -1};
        TextAnchor anchor = TextAnchor::UpperLeft;
        float lineSpacing = 1.f;
        bool wordWrap = true;
    };
    LayoutKey m_key;
    float m_lastScale = 0.f;
    int m_steadyFrames = 0;  // paints in a row at the same scale
    TextLayoutResult m_layout;
};

}  // namespace marbo
