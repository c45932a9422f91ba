/*
 * Nudges a UI layer by a fixed share of the clamped tilt each frame. A tilt of 0.3 counts as 0.1
 * and moves a background by 0.05, another layer by about -0.033.
 */
#include "game/mechanics/shetab_sang_back.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/input/input.h"

namespace marbo::game {

MARBO_DEFINE_TYPE(ShetabSangBack)

void ShetabSangBack::Start() {
    rTrasform = GetComponent<RectTransform>();
}

void ShetabSangBack::Update() {
    Shetab = std::clamp(Input::acceleration().x, -0.1f, 0.1f);
    RectTransform* rect = rTrasform.Get();
    if (!rect) return;
    const float x = rect->anchoredPosition.x;
    // The bounds are tested before the step, so a step may carry the layer just past a bound,
    // where it then stops.
    if (x >= 180.f || x <= -6000.f) return;
    rect->anchoredPosition.x += isBackground ? Shetab * 0.5f : Shetab / -3.f;
}

}  // namespace marbo::game
