/*
 * Maps a pointer event type to its event, so the listener check and the invocation always look at
 * the same one.
 */
#include "engine/ui/event_trigger.h"

namespace marbo {

MARBO_DEFINE_TYPE(EventTrigger)

const Event& EventTrigger::EventFor(PointerEventType type) const {
    switch (type) {
        case PointerEventType::Down:
            return onPointerDown;
        case PointerEventType::Up:
            return onPointerUp;
        case PointerEventType::Click:
            return onPointerClick;
        case PointerEventType::BeginDrag:
            return onBeginDrag;
        case PointerEventType::Drag:
            return onDrag;
        case PointerEventType::EndDrag:
            return onEndDrag;
    }
    // A value outside the cases above falls back to the click event.
    return onPointerClick;
}

}  // namespace marbo
