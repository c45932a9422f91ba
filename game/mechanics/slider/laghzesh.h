#pragma once
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/type_builder.h"
#include "game/mechanics/slider/slider_cube_lvl7.h"

namespace marbo::game {

/// A side trigger of the level-7 sliding block: the cube entering it tells the block whether this side lies
/// on the x axis.
class Laghzesh : public marbo::Component {
    MARBO_COMPONENT(Laghzesh)
  public:
    /// This side lies on the x axis.
    bool xSideEnter = false;
    /// The block, found on this object or up its parent chain when the scene starts.
    marbo::Handle<SliderCube_lvl7> sliderCube;

    void Start() override;
    void OnTriggerEnter(marbo::GameObject& other) override;

    static void Describe(marbo::TypeBuilder<Laghzesh>& t) { t.Field("xSideEnter", &Laghzesh::xSideEnter); }
};

}  // namespace marbo::game
