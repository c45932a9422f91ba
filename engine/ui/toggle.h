#pragma once
#include "engine/core/event.h"
#include "engine/ui/selectable.h"

namespace marbo {

/// An on/off switch: a tap flips it. `graphic` (the check mark) shows while on.
class Toggle : public Selectable {
    MARBO_COMPONENT(Toggle)
  public:
    Handle<Graphic> graphic;
    /// Invoked with the new state whenever it changes.
    EventT<bool> onValueChanged;

    static void Describe(TypeBuilder<Toggle>& t) {
        DescribeSelectable(t);
        t.Field("isOn", &Toggle::m_isOn)
            .Field("graphic", &Toggle::graphic)
            .Field("onValueChanged", &Toggle::onValueChanged)
            .Method("SetIsOn", &Toggle::SetIsOn);
    }

    bool isOn() const { return m_isOn; }
    /// Sets the state; notifies `onValueChanged` when it changed.
    void SetIsOn(bool on);
    void SetIsOnWithoutNotify(bool on);

    void UpdateVisuals() override;
    bool HandlesPointer(PointerEventType type) const override;
    void OnPointerEvent(PointerEventType type, const PointerEventData& data) override;
    void Submit() override;

  private:
    bool m_isOn = true;
};

}  // namespace marbo
