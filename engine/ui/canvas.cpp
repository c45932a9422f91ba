/*
 * Derives the pixels per reference unit from the current screen size, and the canvas size in units
 * from that scale.
 */
#include "engine/ui/canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/input/input_system.h"
#include "engine/ui/rect_transform.h"

namespace marbo {

MARBO_DEFINE_TYPE(Canvas)

namespace {
Vec2 ScreenSize() {
    const InputSystem* input = InputSystem::Current();
    return input ? input->screenSize() : Vec2(1280, 720);
}
}  // namespace

void Canvas::Awake() {
    if (!gameObject().GetComponent<RectTransform>()) gameObject().AddComponent<RectTransform>();
}

float Canvas::ScaleFor(Vec2 screen, Vec2 reference, float match) {
    // Sizes of zero or less have no usable logarithm, so they give a scale of 1.
    if (reference.x <= 0 || reference.y <= 0 || screen.x <= 0 || screen.y <= 0) return 1.f;
    // A 3840x1080 screen on a 1920x1080 reference gives logs 1 and 0; a match of 0.5 blends them
    // to 0.5, a scale of about 1.41.
    const float logW = std::log2(screen.x / reference.x);
    const float logH = std::log2(screen.y / reference.y);
    return std::exp2(Lerp(logW, logH, Clamp01(match)));
}

float Canvas::scaleFactor() const {
    const Vec2 screen = ScreenSize();
    // Sizes that are not positive fall through to ScaleFor, which returns 1 for them.
    if (expand && referenceResolution.x > 0 && referenceResolution.y > 0 && screen.x > 0 && screen.y > 0)
        return std::min(screen.x / referenceResolution.x, screen.y / referenceResolution.y);
    return ScaleFor(screen, referenceResolution, matchWidthOrHeight);
}

bool Canvas::isRootCanvas() const {
    for (const Transform* t = transform().parent(); t; t = t->parent())
        if (t->gameObject().GetComponent<Canvas>()) return false;
    return true;
}

Vec2 Canvas::size() const {
    return ScreenSize() / scaleFactor();
}

}  // namespace marbo
