#pragma once
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/type_builder.h"

namespace marbo::game {

/// A block that shuttles for ever between `start` (its own position when the scene starts) and `end`,
/// moving straight by at most `maxSpeed` every physics step and turning round when it reaches either end.
class CubeMovabelTrap : public marbo::Component {
    MARBO_COMPONENT(CubeMovabelTrap)
  public:
    marbo::Vec3 start{0, 0, 0};
    marbo::Vec3 end{0, 0, 0};
    /// Largest move per physics step.
    float maxSpeed = 0.05f;
    /// Heading for `end`.
    bool goToEnd = true;

    void Start() override;
    void FixedUpdate() override;

    static void Describe(marbo::TypeBuilder<CubeMovabelTrap>& t) {
        t.Field("end", &CubeMovabelTrap::end)
            .Field("maxSpeed", &CubeMovabelTrap::maxSpeed)
            .Field("goToEnd", &CubeMovabelTrap::goToEnd);
    }
};

}  // namespace marbo::game
