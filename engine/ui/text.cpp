#include "engine/ui/text.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_painter.h"
#include "engine/ui/ui_system.h"

namespace marbo {

MARBO_DEFINE_TYPE(Text)

void Text::Paint(UiPainter& painter) {
    RectTransform* rt = rectTransform();
    if (!rt || text.empty()) return;
    const Rect r = rt->CurrentScreenRect();
    const float scale = std::abs(transform().lossyScale().y);
    LayoutKey key{text,     font,      std::max(1, static_cast<int>(std::lround(fontSize * scale))),
                  r.size(), alignment, lineSpacing,
                  wordWrap};
    if (!(key == m_key)) {
        m_layout = painter.ui().textRenderer().Layout(
            {key.text, key.font, key.pixelSize, key.box, key.anchor, key.wordWrap, key.lineSpacing});
        m_key = std::move(key);
    }
    // Whole pixels keep glyph edges crisp.
    const Vec2 origin(std::round(r.xMin()), std::round(r.yMin()));
    UiTextRenderer::Emit(m_layout, origin, DrawColor(), painter);
}

}  // namespace marbo
