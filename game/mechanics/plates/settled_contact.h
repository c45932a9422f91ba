#pragma once
#include <cstdint>
#include <functional>

#include "engine/time/coroutine.h"

namespace marbo::game {

/// The cube's contacts with one tile, without the flicker of its landing: the landing squash lifts the
/// cube's bottom off the tile and gravity sets it back, so one landing reports enter, exit, enter, exit,
/// enter within a tenth of a second. A leave counts only once the cube has stayed away `kSettleSeconds`;
/// a touch inside that time is the same landing going on.
///
/// The owning component calls Enter from its contact-enter step and starts the sequence Leave returns
/// from its contact-exit step.
class SettledContact {
  public:
    /// Game seconds the cube must stay away before a leave counts (a hop lasts 0.4 s).
    static constexpr float kSettleSeconds = 0.15f;

    /// True for a new touch; false when the cube is only settling back onto the tile.
    bool Enter();
    /// Waits `kSettleSeconds`, then calls `onLeave` unless the cube has touched again meanwhile.
    marbo::Coroutine Leave(std::function<void()> onLeave);
    /// The cube stands on the tile (or has left it less than `kSettleSeconds` ago).
    bool touching() const { return m_touching; }

  private:
    bool m_touching = false;
    uint64_t m_serial = 0;
};

}  // namespace marbo::game
