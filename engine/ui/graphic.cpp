/*
 * Finds a graphic's rect and mixes its draw colour, where alpha takes three factors: 0.5 × 0.5 × 1
 * gives 0.25.
 */
#include "engine/ui/graphic.h"

#include "engine/core/game_object.h"
#include "engine/ui/rect_transform.h"

namespace marbo {

MARBO_DEFINE_TYPE(Graphic)

RectTransform* Graphic::rectTransform() const {
    return gameObject().GetComponent<RectTransform>();
}

Color Graphic::DrawColor() const {
    return {color.r * m_tint.r, color.g * m_tint.g, color.b * m_tint.b, color.a * m_tint.a * m_rendererAlpha};
}

}  // namespace marbo
