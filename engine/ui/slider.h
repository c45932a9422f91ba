#pragma once
#include "engine/core/event.h"
#include "engine/ui/rect.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"

namespace marbo {

/// A horizontal slider, minimum on the left. Pressing or dragging sets the value from the pointer's
/// position across the handle's parent rect (else the fill's parent, else the slider's own rect).
/// The value always reads clamped to [minValue, maxValue] (and rounded with `wholeNumbers`).
class Slider : public Selectable {
    MARBO_COMPONENT(Slider)
  public:
    float minValue = 0.f;
    float maxValue = 1.f;
    bool wholeNumbers = false;
    /// Stretched from the left up to the value.
    Handle<RectTransform> fillRect;
    /// Placed at the value.
    Handle<RectTransform> handleRect;
    /// Invoked with the new value whenever it changes.
    EventT<float> onValueChanged;

    static void Describe(TypeBuilder<Slider>& t) {
        DescribeSelectable(t);
        t.Field("minValue", &Slider::minValue)
            .Field("maxValue", &Slider::maxValue)
            .Field("wholeNumbers", &Slider::wholeNumbers)
            .Field("value", &Slider::m_value)
            .Field("fillRect", &Slider::fillRect)
            .Field("handleRect", &Slider::handleRect)
            .Field("onValueChanged", &Slider::onValueChanged)
            .Method("SetValue", &Slider::SetValue);
    }

    float value() const { return Constrain(m_value); }
    /// Sets the value (clamped, rounded); notifies `onValueChanged` when it changed.
    void SetValue(float v);
    void SetValueWithoutNotify(float v);
    /// The value as a fraction of the range, 0..1.
    float normalizedValue() const;
    void SetNormalizedValue(float t);
    /// The pixel rect the pointer maps across.
    Rect InteractionRect();

    void UpdateVisuals() override;
    bool HandlesPointer(PointerEventType type) const override;
    void OnPointerEvent(PointerEventType type, const PointerEventData& data) override;
    bool DragsAtOnce() const override { return true; }
    /// Left and right move the value a tenth of the range (at least one step of whole numbers).
    bool Nudge(Vec2 direction) override;

  private:
    float Constrain(float v) const;
    void SetFromPointer(Vec2 screen);

    float m_value = 0.f;
};

}  // namespace marbo
