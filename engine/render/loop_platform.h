#pragma once

union SDL_Event;

namespace marbo {

/// What the real-time loop asks of the system: a steady clock, the pending events and two ways to wait.
/// The SDL one (SdlLoopPlatform) serves the game; tests give the loop one with a clock of their own, so a
/// minute of resting runs in no time.
class LoopPlatform {
  public:
    virtual ~LoopPlatform() = default;
    /// Seconds of a steady clock.
    virtual double Now() = 0;
    /// Takes the next pending event into `event`; false when none is left.
    virtual bool PollEvent(SDL_Event& event) = 0;
    /// Returns as soon as an event is pending, or after `seconds`.
    virtual void WaitForEvent(double seconds) = 0;
    /// Sleeps `seconds` whatever comes (the frame-rate cap).
    virtual void Sleep(double seconds) = 0;
};

}  // namespace marbo
