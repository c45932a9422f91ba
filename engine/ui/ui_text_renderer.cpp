/*
 * Turns a text request into painter quads in two steps. Layout finds or builds the shaper of the
 * requested font and places glyphs in box space against the one shared atlas. Emit then needs only
 * that result, so a layout can be drawn again at another origin, colour or scale.
 */
#include "engine/ui/ui_text_renderer.h"

#include "engine/text/font_registry.h"
#include "engine/ui/ui_painter.h"

namespace marbo {

UiTextRenderer::UiTextRenderer() = default;

const TextShaper* UiTextRenderer::Shaper(std::string_view font) {
    auto it = m_shapers.find(font);
    if (it != m_shapers.end()) return it->second.get();
    std::unique_ptr<TextShaper> shaper;
    if (std::shared_ptr<Font> primary = FontRegistry::Get(font)) {
        // The font named "latin" gets no fallback, since the fallback is the Latin font itself.
        std::shared_ptr<Font> fallback = font == "latin" ? nullptr : FontRegistry::Fallback();
        shaper = std::make_unique<TextShaper>(std::move(primary), std::move(fallback));
    }
    // A missing font is remembered too, so it is not looked for (and reported) every frame.
    return m_shapers.emplace(std::string(font), std::move(shaper)).first->second.get();
}

TextLayoutResult UiTextRenderer::Layout(const UiTextRequest& r) {
    const TextShaper* shaper = r.text.empty() ? nullptr : Shaper(r.font);
    // The empty-text test comes before the lookup, so an empty text never loads a font.
    if (!shaper) return {};
    TextLayoutSettings s;
    s.boxWidth = r.box.x;
    s.boxHeight = r.box.y;
    s.pixelSize = r.pixelSize;
    s.anchor = r.anchor;
    s.wordWrap = r.wordWrap;
    s.lineSpacing = r.lineSpacing;
    return TextLayout::Build(r.text, *shaper, m_atlas, s);
}

void UiTextRenderer::Emit(const TextLayoutResult& layout, Vec2 origin, Color color, UiPainter& painter,
                          float scale) {
    for (const GlyphQuad& g : layout.quads) {
        UiQuad q;
        // With origin (100, 50) and scale 2, a glyph whose left is 3 and bottom is 4 starts at
        // (106, 58).
        q.min = origin + Vec2(g.left, g.bottom) * scale;
        q.max = origin + Vec2(g.right, g.top) * scale;
        q.uvMin = {g.uvLeft, g.uvBottom};
        q.uvMax = {g.uvRight, g.uvTop};
        q.color = color;
        q.texture = UiTextureKind::GlyphPage;
        q.textureIndex = g.page;
        painter.Add(q);
    }
}

}  // namespace marbo
