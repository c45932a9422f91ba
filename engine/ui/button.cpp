/*
 * Sends a click through Submit, the same call the focus keys make, so one interactable check
 * covers both; other pointer events stay with Selectable.
 */
#include "engine/ui/button.h"

namespace marbo {

MARBO_DEFINE_TYPE(Button)

bool Button::HandlesPointer(PointerEventType type) const {
    return type == PointerEventType::Click || Selectable::HandlesPointer(type);
}

void Button::OnPointerEvent(PointerEventType type, const PointerEventData& data) {
    if (type != PointerEventType::Click) {
        Selectable::OnPointerEvent(type, data);
        return;
    }
    Submit();
}

void Button::Submit() {
    if (!IsInteractable()) return;
    NoteActivated();
    onClick.Invoke();
}

}  // namespace marbo
