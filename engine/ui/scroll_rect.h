#pragma once
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/type_builder.h"
#include "engine/ui/pointer_handler.h"
#include "engine/ui/rect_transform.h"

namespace marbo {

/// How far a dragged scroll view may leave its content's bounds.
enum class MovementType { Unrestricted, Elastic, Clamped };

}  // namespace marbo

MARBO_ENUM(marbo::MovementType, "Unrestricted", "Elastic", "Clamped");

namespace marbo {

/// A scroll view: dragging moves `content` inside `viewport` (its own rect when empty) along the enabled
/// axes. The normalized position along an axis is 0 when the content's left (bottom) edge meets the
/// viewport's and 1 when its right (top) edge does; positions set from code are kept as set, even
/// outside 0..1 (a tween may overshoot). After a drag, an Elastic view springs back into bounds
/// (stretching with resistance while dragged), a Clamped one never leaves them, and with `inertia`
/// the content glides on and slows by `decelerationRate` per second. Springing and gliding run in
/// real time. The content is expected to be a child of the viewport.
class ScrollRect : public Component, public PointerHandler {
    MARBO_COMPONENT(ScrollRect)
  public:
    Handle<RectTransform> content;
    Handle<RectTransform> viewport;
    bool horizontal = true;
    bool vertical = true;
    MovementType movementType = MovementType::Elastic;
    /// Seconds the spring back takes, roughly.
    float elasticity = 0.1f;
    bool inertia = true;
    float decelerationRate = 0.135f;
    /// Content units per second while gliding.
    Vec2 velocity{0, 0};

    static void Describe(TypeBuilder<ScrollRect>& t) {
        t.Field("content", &ScrollRect::content)
            .Field("viewport", &ScrollRect::viewport)
            .Field("horizontal", &ScrollRect::horizontal)
            .Field("vertical", &ScrollRect::vertical)
            .Field("movementType", &ScrollRect::movementType)
            .Field("elasticity", &ScrollRect::elasticity)
            .Field("inertia", &ScrollRect::inertia)
            .Field("decelerationRate", &ScrollRect::decelerationRate)
            .Method("SetHorizontalNormalizedPosition", &ScrollRect::SetHorizontalNormalizedPosition)
            .Method("SetVerticalNormalizedPosition", &ScrollRect::SetVerticalNormalizedPosition);
    }

    float horizontalNormalizedPosition();
    void SetHorizontalNormalizedPosition(float value);
    float verticalNormalizedPosition();
    void SetVerticalNormalizedPosition(float value);
    Vec2 normalizedPosition() { return {horizontalNormalizedPosition(), verticalNormalizedPosition()}; }
    void SetNormalizedPosition(Vec2 v);
    /// Stops gliding and springing.
    void StopMovement();
    bool dragging() const { return m_dragging; }

    void LateUpdate() override;
    void OnDisable() override;
    bool HandlesPointer(PointerEventType type) const override;
    void OnPointerEvent(PointerEventType type, const PointerEventData& data) override;

  private:
    struct Bounds {
        Vec2 min{0, 0}, max{0, 0};
        Vec2 size() const { return max - min; }
    };
    RectTransform* View() const;
    /// Content and view bounds in the viewport's space; false without content. A content smaller than
    /// the view counts as the view's size (about the content's pivot), as it cannot scroll.
    bool ComputeBounds(Bounds& contentBounds, Bounds& viewBounds) const;
    /// The move that brings content shifted by `delta` back into bounds (zero when Unrestricted).
    Vec2 CalculateOffset(Vec2 delta) const;
    float NormalizedPosition(int axis);
    void SetNormalizedPosition(int axis, float value);
    /// Content's anchored position, and setting it from a position in viewport units.
    Vec2 ContentPosition() const;
    void SetContentPosition(Vec2 viewPosition);

    bool m_dragging = false;
    bool m_settling = false;
    Vec2 m_pointerStart{0, 0};
    Vec2 m_contentStart{0, 0};
    Vec2 m_previousPosition{0, 0};
};

}  // namespace marbo
