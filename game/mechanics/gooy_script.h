#pragma once
#include "engine/core/component.h"
#include "engine/core/type_builder.h"
#include "engine/time/coroutine.h"

namespace marbo::game {

/// Drifts its object upward in small random steps: after a random start delay of 0.1 to 3 seconds and
/// then every 5 seconds, `FlyUp` eases it (quadratic in and out, over 5 seconds) to a point up to 0.2
/// aside and 0.2 to 0.7 higher. Held still (a resting menu holds its decorations), the object stops where it
/// is and draws no steps; let go, it takes its next step at once and then every 5 seconds again.
class GooyScript : public marbo::Component {
    MARBO_COMPONENT(GooyScript)
  public:
    static constexpr float kStepSeconds = 5.f;

    void FlyUp();
    void SetHeld(bool held);
    bool held() const { return m_held; }

    void Start() override;

    static void Describe(marbo::TypeBuilder<GooyScript>&) {}

  private:
    marbo::Coroutine Drift(bool afterStartDelay);

    marbo::SequenceId m_drift{};
    bool m_held = false;
    bool m_started = false;
};

}  // namespace marbo::game
