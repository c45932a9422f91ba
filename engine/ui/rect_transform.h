#pragma once
#include <array>

#include "engine/core/component.h"
#include "engine/core/type_builder.h"
#include "engine/ui/rect.h"

namespace marbo {

class Canvas;

/// Which side of a rect an operation sizes.
enum class RectAxis { Horizontal, Vertical };

/// The place and size of a UI element relative to its parent's rect, in reference units, y up.
///
/// The anchors are fractions of the parent's rect (0,0 its bottom-left, 1,1 its top-right). The
/// element's size is the anchors' span of the parent plus `sizeDelta`; its pivot (a fraction of its
/// own rect) sits `anchoredPosition` away from the anchor reference point, which is the point between
/// the two anchor corners at the pivot's fractions. So with both anchors at one point the element is
/// `sizeDelta` big and `anchoredPosition` is its pivot's offset from that point; with anchors (0,0) and
/// (1,1) and a zero `sizeDelta` it fills its parent.
///
/// The object's Transform mirrors the layout: the UI writes `localPosition.x/y` (the pivot's offset from
/// the parent's pivot), so world positions under a canvas are screen pixels and scale tweens on
/// `localScale` act about the pivot. Moving `localPosition` directly (a tween) is read back into
/// `anchoredPosition` at the next layout; when both changed, `anchoredPosition` wins. The transforms
/// are brought up to date by each UI layout pass (every frame) and by the queries below, so re-parent
/// with the world position kept only under a parent that has been laid out. Rotation is not used by
/// the layout; hit tests use each rect's screen-aligned bounds.
class RectTransform : public Component {
    MARBO_COMPONENT(RectTransform)
  public:
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 anchoredPosition{0, 0};
    Vec2 sizeDelta{100, 100};

    static void Describe(TypeBuilder<RectTransform>& t) {
        t.Field("anchorMin", &RectTransform::anchorMin)
            .Field("anchorMax", &RectTransform::anchorMax)
            .Field("pivot", &RectTransform::pivot)
            .Field("anchoredPosition", &RectTransform::anchoredPosition)
            .Field("sizeDelta", &RectTransform::sizeDelta);
    }

    /// The element's size in its own units.
    Vec2 size() const;
    /// The element's rect in its own space: its pivot at the origin.
    Rect rect() const;
    /// Sets the size along one axis, keeping the anchors (adjusts `sizeDelta`).
    void SetSizeWithCurrentAnchors(RectAxis axis, float size);
    /// Fills the parent: anchors (0,0) and (1,1), zero size delta and position.
    void Stretch();

    /// The parent's rect transform, or nullptr at the top of a UI tree.
    RectTransform* parentRect() const;
    /// The root canvas above (or on) this element, or nullptr.
    Canvas* rootCanvas() const;

    /// Brings this element's and its ancestors' transforms up to date with their rect values.
    void UpdateLayout();
    /// Four corners in world space (screen pixels under a canvas): bottom-left, top-left, top-right,
    /// bottom-right. Updates the layout first.
    std::array<Vec3, 4> GetWorldCorners();
    /// The screen-aligned bounds of the element in pixels. Updates the layout first.
    Rect screenRect();
    /// The same from the transforms as they stand (after a layout pass).
    Rect CurrentScreenRect() const;
    /// A screen pixel in this element's own space (pivot at the origin).
    Vec2 ScreenToLocal(Vec2 screen) const;

    /// Syncs this element's transform from its values, assuming the parent is up to date (layout passes).
    void SyncTransform();

  private:
    Vec2 AnchorReference() const;

    bool m_synced = false;
    Vec2 m_lastAnchored{0, 0};
    Vec2 m_lastLocal{0, 0};
};

}  // namespace marbo
