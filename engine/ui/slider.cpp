/*
 * Keeps a number within a range and maps it to and from horizontal positions. Pointer input
 * becomes a fraction of the interaction rect and goes through SetNormalizedValue to SetValue,
 * while Nudge calls SetValue directly. Constrain runs both on storing and on reading, so a range
 * edited later takes effect without another set.
 */
#include "engine/ui/slider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"

namespace marbo {

MARBO_DEFINE_TYPE(Slider)

float Slider::Constrain(float v) const {
    // std::clamp needs its low bound first, so a reversed range such as 10 to 0 is sorted here.
    const float lo = std::min(minValue, maxValue);
    const float hi = std::max(minValue, maxValue);
    v = std::clamp(v, lo, hi);
    return wholeNumbers ? std::round(v) : v;
}

void Slider::SetValue(float v) {
    const float next = Constrain(v);
    if (next == value()) return;
    m_value = next;
    UpdateVisuals();
    // Invoked last, so listeners find the new value and visuals in place.
    onValueChanged.Invoke(next);
}

void Slider::SetValueWithoutNotify(float v) {
    m_value = Constrain(v);
    UpdateVisuals();
}

float Slider::normalizedValue() const {
    if (maxValue == minValue) return 0.f;
    return Clamp01(InverseLerp(minValue, maxValue, value()));
}

void Slider::SetNormalizedValue(float t) {
    SetValue(Lerp(minValue, maxValue, Clamp01(t)));
}

Rect Slider::InteractionRect() {
    RectTransform* area = nullptr;
    if (RectTransform* h = handleRect.Get()) area = h->parentRect();
    if (!area)
        if (RectTransform* f = fillRect.Get()) area = f->parentRect();
    if (!area) area = gameObject().GetComponent<RectTransform>();
    return area ? area->screenRect() : Rect{};
}

void Slider::SetFromPointer(Vec2 screen) {
    const Rect r = InteractionRect();
    if (r.width <= 0) return;
    // With xMin 100 and width 200, a pointer at x 150 gives 0.25, which is 2.5 on a 0 to 10 range.
    SetNormalizedValue((screen.x - r.xMin()) / r.width);
}

void Slider::UpdateVisuals() {
    Selectable::UpdateVisuals();
    const float t = normalizedValue();
    if (RectTransform* f = fillRect.Get()) {
        f->anchorMin.x = 0.f;
        f->anchorMax.x = t;
    }
    if (RectTransform* h = handleRect.Get()) {
        h->anchorMin.x = t;
        h->anchorMax.x = t;
    }
}

bool Slider::HandlesPointer(PointerEventType type) const {
    return type != PointerEventType::Click;
}

void Slider::OnPointerEvent(PointerEventType type, const PointerEventData& data) {
    Selectable::OnPointerEvent(type, data);
    if ((type == PointerEventType::Down || type == PointerEventType::Drag) && IsInteractable())
        SetFromPointer(data.position);
}

bool Slider::Nudge(Vec2 direction) {
    if (direction.x == 0 || !IsInteractable()) return false;
    float step = (maxValue - minValue) * 0.1f;
    // On a 0 to 4 range the tenth is 0.4 and rounds to 0; the minimum of 1 keeps the value moving.
    if (wholeNumbers) step = std::max(1.f, std::round(step));
    SetValue(value() + (direction.x > 0 ? step : -step));
    NoteActivated();
    return true;
}

}  // namespace marbo
