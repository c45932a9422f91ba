#pragma once
#include "engine/core/component.h"
#include "engine/core/type_builder.h"

namespace marbo::game {

/// Whether a tile is free for a sliding pipe piece; written and read by the pipe pieces only.
class CanGoInOrNot : public marbo::Component {
    MARBO_COMPONENT(CanGoInOrNot)
  public:
    bool isEmpty = true;

    static void Describe(marbo::TypeBuilder<CanGoInOrNot>& t) { t.Field("isEmpty", &CanGoInOrNot::isEmpty); }
};

}  // namespace marbo::game
