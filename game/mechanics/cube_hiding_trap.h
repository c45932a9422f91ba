#pragma once
#include "engine/core/component.h"
#include "engine/core/type_builder.h"

namespace marbo::game {

/// A tile that swallows the cube: the body named "Player" entering its trigger volume loses its input at
/// once, the animator on the trap's object gets "TrapOn", and one second of game time later the level is
/// lost. There is no way out once caught.
class CubeHidingTrap : public marbo::Component {
    MARBO_COMPONENT(CubeHidingTrap)
  public:
    static constexpr float kLoseDelay = 1.f;

    void OnTriggerEnter(marbo::GameObject& other) override;

  private:
    marbo::Coroutine Hide();
    bool m_caught = false;
};

}  // namespace marbo::game
