#pragma once
#include "engine/core/component.h"
#include "engine/core/type_builder.h"

namespace marbo::game {

/// A slow decorative mover: every physics step it moves along its own forward axis by `moveSpeed` times
/// the smoothed frame time (backwards with the default −10).
class moveAdam : public marbo::Component {
    MARBO_COMPONENT(moveAdam)
  public:
    float moveSpeed = -10.f;

    void FixedUpdate() override;

    static void Describe(marbo::TypeBuilder<moveAdam>& t) { t.Field("moveSpeed", &moveAdam::moveSpeed); }
};

}  // namespace marbo::game
