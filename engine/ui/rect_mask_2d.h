#pragma once
#include "engine/core/component.h"
#include "engine/core/type_builder.h"

namespace marbo {

/// Clips the drawing and the taps of everything below it to its own rect (scroll view viewports).
class RectMask2D : public Component {
    MARBO_COMPONENT(RectMask2D)
};

}  // namespace marbo
