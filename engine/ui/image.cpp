/*
 * Turns an image into quads for the painter: one for plain colour, a whole sprite or a filled cut,
 * up to nine for a sprite with a slice border. Borders live in one table keyed by sprite name and
 * are looked up at each paint, so a change shows on the next paint of every image using that
 * sprite.
 */
#include "engine/ui/image.h"

#include <algorithm>
#include <map>

#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_painter.h"
#include "engine/ui/ui_system.h"

namespace marbo {

MARBO_DEFINE_TYPE(Image)

namespace {

std::map<std::string, float>& Borders() {
    static std::map<std::string, float> borders;
    return borders;
}

}  // namespace

void Image::SetSpriteBorder(const std::string& sprite, float fraction) {
    // The cap keeps `border` below `1 - border`, so the middle piece always has some of the
    // picture to show.
    if (fraction <= 0.f)
        Borders().erase(sprite);
    else
        Borders()[sprite] = std::min(fraction, 0.49f);
}

float Image::SpriteBorder(const std::string& sprite) {
    const auto it = Borders().find(sprite);
    return it == Borders().end() ? 0.f : it->second;
}

void Image::PaintSliced(UiPainter& painter, UiQuad q, float border) {
    const Vec2 lo = q.min, hi = q.max;
    // On a 40 × 100 rect the corner is min(32, 20, 50) = 20, which leaves the middle column no
    // width; the loop skips such empty pieces.
    const float corner = std::min({kSliceCorner, (hi.x - lo.x) * 0.5f, (hi.y - lo.y) * 0.5f});
    const float xs[4] = {lo.x, lo.x + corner, hi.x - corner, hi.x};
    const float ys[4] = {lo.y, lo.y + corner, hi.y - corner, hi.y};
    const float uvs[4] = {0.f, border, 1.f - border, 1.f};
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col) {
            if (xs[col + 1] <= xs[col] || ys[row + 1] <= ys[row]) continue;
            q.min = {xs[col], ys[row]};
            q.max = {xs[col + 1], ys[row + 1]};
            q.uvMin = {uvs[col], uvs[row]};
            q.uvMax = {uvs[col + 1], uvs[row + 1]};
            painter.Add(q);
        }
}

void Image::Paint(UiPainter& painter) {
    RectTransform* rt = rectTransform();
    if (!rt) return;
    const Rect r = rt->CurrentScreenRect();
    UiQuad q;
    q.min = r.min();
    q.max = r.max();
    q.color = DrawColor();
    if (!sprite.empty()) {
        q.texture = UiTextureKind::Sprite;
        q.textureIndex = painter.ui().SpriteId(sprite);
        // A filled image is never sliced: it falls through to the cut below.
        if (const float border = SpriteBorder(sprite); border > 0.f && type == ImageType::Simple) {
            PaintSliced(painter, q, border);
            return;
        }
    }
    if (type == ImageType::Filled) {
        // Quad and texture are cut by the same fraction, so the picture is not squeezed: at 0.25 a
        // 200-pixel image draws 50 pixels.
        const float f = Clamp01(fillAmount);
        q.max.x = r.xMin() + r.width * f;
        q.uvMax.x = f;
    }
    painter.Add(q);
}

}  // namespace marbo
