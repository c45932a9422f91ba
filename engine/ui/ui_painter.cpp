/*
 * Fades, culls and cuts quads before they join the output list, so one left with no alpha or no
 * area is not added.
 */
#include "engine/ui/ui_painter.h"

namespace marbo {

bool ClipQuad(UiQuad& q, const Rect& clip) {
    const Vec2 lo = glm::max(q.min, clip.min());
    const Vec2 hi = glm::min(q.max, clip.max());
    if (hi.x <= lo.x || hi.y <= lo.y) return false;
    const Vec2 span = q.max - q.min;
    const Vec2 uvSpan = q.uvMax - q.uvMin;
    // A quad from x 0 to 100 clipped to 25 to 50 gives 0.25 and 0.5, and a u range of 0 to 1
    // shrinks to those. The overlap test above rules out a zero span.
    const Vec2 t0 = (lo - q.min) / span;
    const Vec2 t1 = (hi - q.min) / span;
    const Vec2 uv0 = q.uvMin + uvSpan * t0;
    const Vec2 uv1 = q.uvMin + uvSpan * t1;
    q.min = lo;
    q.max = hi;
    q.uvMin = uv0;
    q.uvMax = uv1;
    return true;
}

void UiPainter::Add(UiQuad quad) {
    quad.color.a *= alpha;
    if (quad.color.a <= 0.f) return;
    if (quad.max.x <= quad.min.x || quad.max.y <= quad.min.y) return;
    if (clipping && !ClipQuad(quad, clip)) return;
    m_out.push_back(quad);
}

}  // namespace marbo
