#pragma once
#include "engine/anim/animator.h"
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/core/type_builder.h"

namespace marbo::game {

/// A moving platform: while the body named "Player" is inside its trigger volume the animator's "Move" is
/// true (the platform's animation carries it away and back), and every physics step the cube is drawn
/// towards the riding point `topY` above the platform by at most 0.02 units, so it rides along on top.
class MoveAndBacklvl5 : public marbo::Component {
    MARBO_COMPONENT(MoveAndBacklvl5)
  public:
    static constexpr float kPullPerStep = 0.02f;

    /// The riding point: own position raised by `topY`, recomputed every step.
    marbo::Vec3 topCenter{0, 0, 0};
    /// Height of the riding point above the platform's position.
    float topY = 0.3f;
    /// The own animator, taken when the scene starts (bool parameter "Move").
    marbo::Handle<marbo::Animator> animator;

    void Start() override;
    void OnTriggerEnter(marbo::GameObject& other) override;
    void OnTriggerStay(marbo::GameObject& other) override;
    void OnTriggerExit(marbo::GameObject& other) override;

    static void Describe(marbo::TypeBuilder<MoveAndBacklvl5>& t) { t.Field("topY", &MoveAndBacklvl5::topY); }

  private:
    void SetMove(bool value);
};

}  // namespace marbo::game
