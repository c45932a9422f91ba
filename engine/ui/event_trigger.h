#pragma once
#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/type_builder.h"
#include "engine/ui/pointer_handler.h"

namespace marbo {

/// Scene-wired notifications for raw pointer events on a UI object (a drag handler for a draggable
/// widget, say). It takes only the event types that have listeners, so an unused entry does not
/// swallow events meant for a parent (a scroll view's drag).
class EventTrigger : public Component, public PointerHandler {
    MARBO_COMPONENT(EventTrigger)
  public:
    Event onPointerDown;
    Event onPointerUp;
    Event onPointerClick;
    Event onBeginDrag;
    Event onDrag;
    Event onEndDrag;

    static void Describe(TypeBuilder<EventTrigger>& t) {
        t.Field("onPointerDown", &EventTrigger::onPointerDown)
            .Field("onPointerUp", &EventTrigger::onPointerUp)
            .Field("onPointerClick", &EventTrigger::onPointerClick)
            .Field("onBeginDrag", &EventTrigger::onBeginDrag)
            .Field("onDrag", &EventTrigger::onDrag)
            .Field("onEndDrag", &EventTrigger::onEndDrag);
    }

    bool HandlesPointer(PointerEventType type) const override { return EventFor(type).ListenerCount() > 0; }
    void OnPointerEvent(PointerEventType type, const PointerEventData&) override { EventFor(type).Invoke(); }

  private:
    const Event& EventFor(PointerEventType type) const;
};

}  // namespace marbo
