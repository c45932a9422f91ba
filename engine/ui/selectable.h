#pragma once
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/type_builder.h"
#include "engine/ui/color_block.h"
#include "engine/ui/graphic.h"
#include "engine/ui/pointer_handler.h"

namespace marbo {

/// Base of the widgets a player presses (buttons, toggles, sliders, text fields). It tints its target
/// graphic by state: `disabledColor` while not interactable, `pressedColor` while the pointer holds it,
/// `normalColor` otherwise, each times `colorMultiplier`. The tint is applied at each UI layout pass,
/// so a changed colour block shows in the same frame.
class Selectable : public Component, public PointerHandler {
  public:
    bool interactable = true;
    ColorBlock colors;
    /// The graphic to tint; when empty, the first graphic on the same object.
    Handle<Graphic> targetGraphic;
    /// Keys and a game pad may move the focus onto it (see FocusNavigator). In-play controls that a
    /// pad reaches by its own buttons switch it off, so the arrows hop instead.
    bool focusable = true;

    /// `interactable`, and no enclosing canvas group switched interaction off.
    bool IsInteractable() const;
    bool isPressed() const { return m_pressed; }
    Graphic* target() const;
    /// Refreshes what the widget shows from its state (the UI calls it every layout pass).
    virtual void UpdateVisuals();

    bool HandlesPointer(PointerEventType type) const override;
    void OnPointerEvent(PointerEventType type, const PointerEventData& data) override;
    void OnDisable() override { m_pressed = false; }
    /// What a tap does, done from the keyboard or a pad on the focused widget; nothing by default.
    virtual void Submit() {}
    /// An arrow (`direction`, one axis, y up) on the focused widget: true when the widget used it (a
    /// slider moves its value), false to let the focus move on.
    virtual bool Nudge(Vec2 /*direction*/) { return false; }

  protected:
    template <class C>
    static void DescribeSelectable(TypeBuilder<C>& t) {
        t.template Field<bool>("interactable", &C::interactable)
            .template Field<ColorBlock>("colors", &C::colors)
            .template Field<Handle<Graphic>>("targetGraphic", &C::targetGraphic)
            .template Field<bool>("focusable", &C::focusable);
    }
    /// Tells the UI this widget acted on a tap (the test driver checks it).
    void NoteActivated();

  private:
    bool m_pressed = false;
};

}  // namespace marbo
