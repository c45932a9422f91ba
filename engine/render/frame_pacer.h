#pragma once

namespace marbo {

/// Paces the real-time loop: the time step of each frame, and how long to wait before the next one when
/// the display does not pace the swaps. Times are seconds of a steady clock.
///
/// With vsync the swap waits for the display and no cap applies; a driver that grants vsync but does
/// not wait (its first 250 frames take less than a second) is treated as having none. Without
/// vsync the loop waits for the frame-rate cap. A paused loop (a minimised window) runs no frames, and
/// its first frame back has a zero step, so the game's clock stands still while it is away.
class FramePacer {
  public:
    /// A frame longer than this (a stall, a debugger stop) counts as this long.
    static constexpr double kLongestFrame = 0.25;

    /// A cap from the settings as one of the choices offered: 30, 60, 120 or 0 (unlimited). Other
    /// positive values go to the nearest choice; zero or less is unlimited.
    static int OfferedCap(int framesPerSecond);

    explicit FramePacer(bool vsync) : m_vsync(vsync) {}

    /// The step of the frame starting at `now`.
    double BeginFrame(double now);
    /// The loop is paused; the next frame starts its clock afresh.
    void Pause() { m_started = false; }
    /// Seconds still to wait at `now` before the next frame may start under `cap` frames a second.
    double WaitLeft(double now, int cap) const;
    /// The display paces the loop.
    bool vsyncPacing() const { return m_vsync; }

  private:
    bool m_vsync;
    bool m_started = false;
    double m_last = 0;
    double m_firstFrame = 0;
    int m_frames = 0;
};

}  // namespace marbo
