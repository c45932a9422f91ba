#pragma once
#include "engine/core/component.h"
#include "engine/core/type_builder.h"

namespace marbo::game {

/// A marker on a scene object: no fields, no behaviour.
class MainDControl : public marbo::Component {
    MARBO_COMPONENT(MainDControl)
};

}  // namespace marbo::game
