#pragma once
#include "engine/core/component.h"
#include "engine/core/type_builder.h"

namespace marbo {

/// The root of a screen-space user interface. Its children are laid out in reference units of a canvas
/// that scales with the screen: one unit is `scaleFactor()` pixels, where the scale blends the width
/// ratio (screen width / reference width) and the height ratio in log space by `matchWidthOrHeight`
/// (0 follows the width, 1 the height; 0.5, the default, splits the difference, so a screen wider
/// than the reference shows more units across and a narrower one more units up).
///
/// A canvas object needs a RectTransform (added at Awake when missing); the UI sets that transform so
/// the canvas covers the screen and world positions of everything under it are screen pixels. Keep a
/// canvas at the root of its scene (or under an object with an identity transform). Canvases draw in
/// `sortingOrder` (higher on top), then in scene order; a canvas inside another canvas is drawn as
/// part of its parent.
class Canvas : public Component {
    MARBO_COMPONENT(Canvas)
  public:
    Vec2 referenceResolution{1920, 1080};
    float matchWidthOrHeight = 0.5f;
    /// The whole reference rect always fits on the screen: the scale is the smaller of the width and
    /// height ratios and `matchWidthOrHeight` is not used. For pages laid out across the whole
    /// reference width (a row of buttons), which a tall window would otherwise cut.
    bool expand = false;
    int sortingOrder = 0;

    static void Describe(TypeBuilder<Canvas>& t) {
        t.Field("referenceResolution", &Canvas::referenceResolution)
            .Field("matchWidthOrHeight", &Canvas::matchWidthOrHeight)
            .Field("expand", &Canvas::expand)
            .Field("sortingOrder", &Canvas::sortingOrder);
    }

    void Awake() override;

    /// Pixels per reference unit on the current screen.
    float scaleFactor() const;
    /// The scale rule on its own: pixels per unit for a screen and reference size.
    static float ScaleFor(Vec2 screen, Vec2 reference, float matchWidthOrHeight);
    /// True unless an ancestor carries a canvas too.
    bool isRootCanvas() const;
    /// The canvas's size in reference units (the screen divided by the scale).
    Vec2 size() const;
};

}  // namespace marbo
