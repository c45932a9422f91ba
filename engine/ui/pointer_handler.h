#pragma once
#include "engine/core/math.h"

namespace marbo {

/// The pointer events the UI routes to widgets.
enum class PointerEventType { Down, Up, Click, BeginDrag, Drag, EndDrag };

/// Where the primary pointer is for one routed event; pixels from the bottom-left corner.
struct PointerEventData {
    Vec2 position{0, 0};
    Vec2 pressPosition{0, 0};
    /// Movement since the previous event of this press.
    Vec2 delta{0, 0};
};

/// Implemented by components that take pointer events. An event goes to the nearest object, from the
/// tapped graphic up through its parents, that has an enabled component handling that event type;
/// every such component on that object receives it.
///
/// A press goes to the nearest Down handler (else the nearest Click handler); a click is sent when the
/// release lands on the object that took the press. Once the pointer moves 10 pixels, a drag starts on
/// the nearest Drag handler and, when that is another object, the press is cancelled (no click).
class PointerHandler {
  public:
    virtual ~PointerHandler() = default;
    virtual bool HandlesPointer(PointerEventType type) const = 0;
    virtual void OnPointerEvent(PointerEventType type, const PointerEventData& data) = 0;
    /// True for widgets whose drag starts at the press, with no movement threshold (sliders).
    virtual bool DragsAtOnce() const { return false; }
};

}  // namespace marbo
