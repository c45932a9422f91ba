#pragma once
#include "engine/core/component.h"
#include "engine/core/type_builder.h"

namespace marbo::game {

/// An empty marker component that some cube templates carry; it has no fields and does nothing.
class playerMove : public marbo::Component {
    MARBO_COMPONENT(playerMove)
};

}  // namespace marbo::game
