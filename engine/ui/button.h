#pragma once
#include "engine/core/event.h"
#include "engine/ui/selectable.h"

namespace marbo {

/// A push button: a tap (press and release on it) invokes `onClick` while it is interactable. A tap on a
/// button that is not interactable does nothing and does not reach what lies below it.
class Button : public Selectable {
    MARBO_COMPONENT(Button)
  public:
    Event onClick;
    /// The way back of its popup or page (a close or back button): Escape and a pad's B press it while
    /// it is on screen and reachable (see FocusNavigator).
    bool cancel = false;

    static void Describe(TypeBuilder<Button>& t) {
        DescribeSelectable(t);
        t.Field("onClick", &Button::onClick).Field("cancel", &Button::cancel);
    }

    bool HandlesPointer(PointerEventType type) const override;
    void OnPointerEvent(PointerEventType type, const PointerEventData& data) override;
    void Submit() override;
};

}  // namespace marbo
