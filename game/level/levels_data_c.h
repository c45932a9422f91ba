#pragma once
#include "engine/core/component.h"
#include "engine/core/type_builder.h"

namespace marbo::game {

/// A marker on a scene object: no fields, no behaviour.
class LevelsDataC : public marbo::Component {
    MARBO_COMPONENT(LevelsDataC)
};

}  // namespace marbo::game
