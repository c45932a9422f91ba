#pragma once
#include "engine/core/component.h"
#include "engine/core/type_builder.h"

namespace marbo::game {

/// Follows the pointer: drag() puts the object at the pointer's screen position (z 0), for a drag event of
/// a screen-space widget.
class OnDrag : public marbo::Component {
    MARBO_COMPONENT(OnDrag)
  public:
    void drag();

    static void Describe(marbo::TypeBuilder<OnDrag>& t) { t.Method("drag", &OnDrag::drag); }
};

}  // namespace marbo::game
