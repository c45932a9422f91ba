#pragma once
#include "engine/anim/animator.h"
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/type_builder.h"

namespace marbo::game {

/// The level-4 bridge trigger: the first body entering it sets "bool" on the animator of "PolMove" (the
/// bridge moves) and removes the trigger, so it fires once.
class changeButtom1lvl4 : public marbo::Component {
    MARBO_COMPONENT(changeButtom1lvl4)
  public:
    /// Animator of the object named "PolMove", found when the scene starts.
    marbo::Handle<marbo::Animator> animator;

    void Start() override;
    void OnTriggerEnter(marbo::GameObject& other) override;

  private:
    bool m_fired = false;
};

}  // namespace marbo::game
