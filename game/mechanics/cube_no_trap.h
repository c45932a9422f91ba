#pragma once
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/type_builder.h"
#include "game/hud/number_monitor.h"
#include "game/hud/cube_no_trap_monitor.h"

namespace marbo::game {

/// A safe tile that tells how many traps surround it: when the body named "Player" starts touching it, the
/// board's digit display shows `numberTraps` (the display ignores a repeat of the number it shows).
class CubeNoTrap : public marbo::Component {
    MARBO_COMPONENT(CubeNoTrap)
  public:
    /// The number to show; a plate of the board may rewrite it.
    int numberTraps = 0;
    /// The digit display shared by every safe tile, set by the display when the scene starts.
    static marbo::Handle<NumberMonitor>& monitor() { return CubeNoTrapMonitor(); }

    void OnCollisionEnter(const marbo::Collision& collision) override;

    static void Describe(marbo::TypeBuilder<CubeNoTrap>& t) { t.Field("numberTraps", &CubeNoTrap::numberTraps); }
};

}  // namespace marbo::game
