#include "engine/ui/image.h"

#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_painter.h"
#include "engine/ui/ui_system.h"

namespace marbo {

MARBO_DEFINE_TYPE(Image)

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
    }
    if (type == ImageType::Filled) {
        const float f = Clamp01(fillAmount);
        q.max.x = r.xMin() + r.width * f;
        q.uvMax.x = f;
    }
    painter.Add(q);
}

}  // namespace marbo
