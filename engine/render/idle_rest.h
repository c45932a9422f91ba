#pragma once
#include <cstdint>

namespace marbo {

/// Tells the real-time loop when the screen has gone still, so it may wait for events instead of drawing the
/// same picture again: after `kStillFrames` frames in a row drew the same (equal signatures) with no event
/// from the player or the window, the loop rests, waking at least every `kWakeSeconds` for the clocks that
/// keep running (an energy countdown, a delayed popup). Any event, or a frame that draws differently, ends
/// the rest at once.
class IdleRest {
  public:
    static constexpr int kStillFrames = 3;
    static constexpr double kWakeSeconds = 0.2;

    /// After a frame: the signature of what it drew, and whether any event arrived since the frame before.
    void Observe(std::uint64_t signature, bool hadEvents);
    bool resting() const { return m_stillFrames >= kStillFrames; }

  private:
    std::uint64_t m_last = 0;
    bool m_seen = false;
    int m_stillFrames = 0;
};

}  // namespace marbo
