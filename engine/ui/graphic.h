#pragma once
#include "engine/core/component.h"
#include "engine/core/type_builder.h"

namespace marbo {

class RectTransform;
class UiPainter;

/// Base of everything the UI draws (images, texts). A graphic fills its object's RectTransform and is
/// a raycast target for taps unless `raycastTarget` is off; transparency does not stop taps.
class Graphic : public Component {
  public:
    static const TypeInfo& StaticType();

    Color color;
    bool raycastTarget = true;

    RectTransform* rectTransform() const;
    /// Adds this graphic's quads for the frame (the layout is already up to date).
    virtual void Paint(UiPainter& painter) = 0;

    /// The tint of a selectable's state (multiplies `color` when drawn).
    void CrossFadeColor(Color tint) { m_tint = tint; }
    Color tint() const { return m_tint; }
    /// An extra alpha for drawing only, e.g. a toggle's check mark while off; taps still land.
    void SetRendererAlpha(float alpha) { m_rendererAlpha = alpha; }
    float rendererAlpha() const { return m_rendererAlpha; }
    /// `color` × tint × renderer alpha: what the quads are drawn with.
    Color DrawColor() const;

  protected:
    template <class C>
    static void DescribeGraphic(TypeBuilder<C>& t) {
        t.template Field<Color>("color", &C::color).template Field<bool>("raycastTarget", &C::raycastTarget);
    }

  private:
    Color m_tint{1, 1, 1, 1};
    float m_rendererAlpha = 1.f;
};

}  // namespace marbo
