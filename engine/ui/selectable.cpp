/*
 * Keeps a widget's pressed state and turns it, together with whether it is interactable, into a
 * tint for one graphic. Down and Up events only change m_pressed; the colour follows when
 * UpdateVisuals is next called.
 */
#include "engine/ui/selectable.h"

#include "engine/core/game_object.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/ui_system.h"

namespace marbo {

bool Selectable::IsInteractable() const {
    if (!interactable) return false;
    // One enabled group with interaction off, on this object or any ancestor, is enough to block
    // the widget.
    for (const Transform* t = &transform(); t; t = t->parent())
        for (const CanvasGroup* g : t->gameObject().GetComponents<CanvasGroup>())
            if (g->enabled() && !g->interactable) return false;
    return true;
}

Graphic* Selectable::target() const {
    if (Graphic* g = targetGraphic.Get()) return g;
    return gameObject().GetComponent<Graphic>();
}

void Selectable::UpdateVisuals() {
    Graphic* g = target();
    if (!g) return;
    // Disabled wins over pressed, so a widget switched off while held shows as disabled at once.
    const Color base = !IsInteractable() ? colors.disabledColor
                       : m_pressed       ? colors.pressedColor
                                         : colors.normalColor;
    const float k = colors.colorMultiplier;
    g->CrossFadeColor({base.r * k, base.g * k, base.b * k, base.a * k});
}

bool Selectable::HandlesPointer(PointerEventType type) const {
    return type == PointerEventType::Down || type == PointerEventType::Up;
}

void Selectable::OnPointerEvent(PointerEventType type, const PointerEventData&) {
    if (type == PointerEventType::Down)
        m_pressed = IsInteractable();
    else if (type == PointerEventType::Up)
        m_pressed = false;
}

void Selectable::NoteActivated() {
    if (UiSystem* ui = UiSystem::Current()) ui->NoteActivated(gameObject());
}

}  // namespace marbo
