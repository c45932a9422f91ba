#pragma once
#include "engine/core/component.h"
#include "engine/core/type_builder.h"

namespace marbo::game {

/// A trigger volume that kills: every physics step the body named "Player" stays inside it loses the level.
class BladeTrap : public marbo::Component {
    MARBO_COMPONENT(BladeTrap)
  public:
    void OnTriggerStay(marbo::GameObject& other) override;
};

}  // namespace marbo::game
