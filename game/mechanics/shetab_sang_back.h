#pragma once
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/type_builder.h"
#include "engine/ui/rect_transform.h"

namespace marbo::game {

/// Tilt parallax of a menu layer: every frame the device's sideways tilt (clamped to ±0.1) moves the
/// layer along its x axis, with the tilt when `isBackground`, against it (a third) otherwise, while the
/// layer's x lies between −6000 and 180. Once outside it stays there.
class ShetabSangBack : public marbo::Component {
    MARBO_COMPONENT(ShetabSangBack)
  public:
    marbo::Handle<marbo::RectTransform> rTrasform;
    /// The last tilt reading.
    float Shetab = 0.f;
    bool isBackground = false;

    void Start() override;
    void Update() override;

    static void Describe(marbo::TypeBuilder<ShetabSangBack>& t) {
        t.Field("isBackground", &ShetabSangBack::isBackground);
    }
};

}  // namespace marbo::game
