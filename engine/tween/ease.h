#pragma once
#include "engine/core/reflect.h"

namespace marbo {

/// Shapes of a tween's progress over its duration. `OutQuad` is the default of every tween.
enum class Ease { Linear, InQuad, OutQuad, InOutQuad, InSine, OutSine, InOutSine };

/// The eased progress for a linear progress `t` in [0, 1]; every ease maps 0 to 0 and 1 to 1.
float EaseValue(Ease ease, float t);

}  // namespace marbo

MARBO_ENUM(marbo::Ease, "Linear", "InQuad", "OutQuad", "InOutQuad", "InSine", "OutSine", "InOutSine");
