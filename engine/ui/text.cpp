#include "engine/ui/text.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_painter.h"
#include "engine/ui/ui_system.h"

namespace marbo {

MARBO_DEFINE_TYPE(Text)

namespace {

constexpr float kScaleStep = 0.125f;

bool Fits(const TextLayoutResult& layout, Vec2 box) {
    for (const LaidOutLine& line : layout.lines)
        if (line.width > box.x + 0.5f) return false;
    return static_cast<float>(layout.lines.size()) * layout.lineAdvance <= box.y + 0.5f;
}

}  // namespace

TextLayoutResult Text::LayoutScaled(UiTextRenderer& renderer, int pixelSize, Vec2 box, float scale) const {
    const float largest = std::clamp(scale, 1.f, 2.f);
    for (float s = largest; s > 1.f + 1e-3f; s -= kScaleStep) {
        const int size = std::max(1, static_cast<int>(std::lround(static_cast<float>(pixelSize) * s)));
        TextLayoutResult scaled = renderer.Layout({text, font, size, box, alignment, wordWrap, lineSpacing});
        if (Fits(scaled, box)) return scaled;
    }
    return renderer.Layout({text, font, pixelSize, box, alignment, wordWrap, lineSpacing});
}

void Text::Paint(UiPainter& painter) {
    RectTransform* rt = rectTransform();
    if (!rt || text.empty()) return;
    const Rect r = rt->CurrentScreenRect();
    const float scale = std::max(std::abs(transform().lossyScale().y), 1e-6f);
    const int pixelSize = std::max(1, static_cast<int>(std::lround(fontSize * scale)));
    // The layout is kept while only the scale moves (a pulsing button): it is keyed on the unscaled box
    // and drawn scaled. It is made again when the text or its settings change, when the size drawn
    // strays far from the size it was shaped at, or when the scale has stopped moving at a new size (a
    // resized window; a pulse's turn holds a whole pixel size for a few frames but never the same
    // scale), so text at rest is always shaped at the size it shows.
    const Vec2 box = r.size() / scale;
    const bool sameText = m_key.text == text && m_key.font == font && m_key.fontSize == fontSize &&
                          std::abs(m_key.box.x - box.x) < 0.01f && std::abs(m_key.box.y - box.y) < 0.01f &&
                          m_key.anchor == alignment && m_key.lineSpacing == lineSpacing &&
                          m_key.wordWrap == wordWrap && m_key.textScale == textScale;
    const float drift = static_cast<float>(pixelSize) / static_cast<float>(std::max(m_key.pixelSize, 1));
    m_steadyFrames = scale == m_lastScale ? m_steadyFrames + 1 : 0;
    m_lastScale = scale;
    const bool settled = pixelSize != m_key.pixelSize && m_steadyFrames >= 2;
    if (!sameText || settled || drift < 0.8f || drift > 1.25f) {
        m_layout = LayoutScaled(painter.ui().textRenderer(), pixelSize, r.size(), textScale);
        m_key = {text, font, fontSize, pixelSize, scale, textScale, box, alignment, lineSpacing, wordWrap};
    }
    // Whole pixels keep glyph edges crisp.
    const Vec2 origin(std::round(r.xMin()), std::round(r.yMin()));
    UiTextRenderer::Emit(m_layout, origin, DrawColor(), painter, scale / m_key.scale);
}

}  // namespace marbo
