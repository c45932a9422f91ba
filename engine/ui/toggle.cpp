/*
 * Holds an on/off state that a click or Submit flips through SetIsOn, which refreshes the visuals
 * before telling listeners.
 */
#include "engine/ui/toggle.h"

namespace marbo {

MARBO_DEFINE_TYPE(Toggle)

void Toggle::SetIsOn(bool on) {
    if (on == m_isOn) return;
    m_isOn = on;
    UpdateVisuals();
    onValueChanged.Invoke(on);
}

void Toggle::SetIsOnWithoutNotify(bool on) {
    m_isOn = on;
    UpdateVisuals();
}

void Toggle::UpdateVisuals() {
    Selectable::UpdateVisuals();
    // Only the alpha changes; the graphic's object is not deactivated.
    if (Graphic* g = graphic.Get()) g->SetRendererAlpha(m_isOn ? 1.f : 0.f);
}

bool Toggle::HandlesPointer(PointerEventType type) const {
    return type == PointerEventType::Click || Selectable::HandlesPointer(type);
}

void Toggle::OnPointerEvent(PointerEventType type, const PointerEventData& data) {
    if (type != PointerEventType::Click) {
        Selectable::OnPointerEvent(type, data);
        return;
    }
    // Clicks take the same path as a direct Submit, so both share its interactable check.
    Submit();
}

void Toggle::Submit() {
    if (!IsInteractable()) return;
    NoteActivated();
    SetIsOn(!m_isOn);
}

}  // namespace marbo
