#pragma once
#include "engine/core/component.h"
#include "engine/core/type_builder.h"

namespace marbo::game {

/// A trigger that pulls the body named "Player" towards a point `topY` above this object: every physics step
/// the cube stays inside, it moves straight towards that point by at most `kPullPerStep` (5 units per second
/// at the 0.02 s physics step). The pull holds the cube: its fall speed is cleared each step, or gravity
/// would outrun the pull within half a second.
class GoCenter : public marbo::Component {
    MARBO_COMPONENT(GoCenter)
  public:
    /// Units the cube moves per physics step.
    static constexpr float kPullPerStep = 0.1f;

    /// This object's position raised by `topY`.
    Vec3 topCenter{0, 0, 0};
    /// Height of the pull point above this object.
    float topY = 4.6f;

    void Start() override;
    void OnTriggerStay(marbo::GameObject& other) override;

    static void Describe(marbo::TypeBuilder<GoCenter>& t) {
        t.Field("topCenter", &GoCenter::topCenter).Field("topY", &GoCenter::topY);
    }
};

}  // namespace marbo::game
