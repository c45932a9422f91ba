#pragma once
#include "engine/core/component.h"
#include "engine/core/type_builder.h"

namespace marbo::game {

/// Whether a tile tagged "ZaminCheckEmpty" is free for a pipe piece. Written and read only by the pipe
/// pieces (`MovableLole`); a tile that starts under a piece is set taken in the scene.
class CanGoInOrNot : public marbo::Component {
    MARBO_COMPONENT(CanGoInOrNot)
  public:
    bool isEmpty = true;

    static void Describe(marbo::TypeBuilder<CanGoInOrNot>& t) { t.Field("isEmpty", &CanGoInOrNot::isEmpty); }
};

}  // namespace marbo::game
