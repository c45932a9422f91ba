#pragma once
#include "engine/core/component.h"
#include "engine/core/type_builder.h"

namespace marbo::game {

/// Removes its own object once it has fallen below the cube's kill height (a tile or block that dropped
/// off the board), so fallen objects do not fall for ever.
class cudeKiller : public marbo::Component {
    MARBO_COMPONENT(cudeKiller)
  public:
    static constexpr float kKillHeight = -15.f;
    void Update() override;
};

}  // namespace marbo::game
