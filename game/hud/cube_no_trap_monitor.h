#pragma once
#include "engine/core/handle.h"

namespace marbo::game {

class NumberMonitor;

/// The digit display the board's trap-count tiles (CubeNoTrap) write to, shared by all of them. The board's
/// NumberMonitor registers itself here at scene start; it reads empty when the board has none or the display
/// has gone with its scene. CubeNoTrap exposes it as its static `monitor`.
inline marbo::Handle<NumberMonitor>& CubeNoTrapMonitor() {
    static marbo::Handle<NumberMonitor> monitor;
    return monitor;
}

}  // namespace marbo::game
