#pragma once
#include <cstdint>
#include <functional>

#include "engine/render/frame_pacer.h"
#include "engine/render/idle_rest.h"
#include "engine/render/real_time_driver.h"
#include "engine/render/window.h"

union SDL_Event;

namespace marbo {

class Engine;
class LoopPlatform;

/// The real-time loop, one turn at a time: hands every pending event to the event hook (the input
/// module's feed) and to the window's own handling, runs one engine frame timed by the platform's clock,
/// shows the picture (a resting loop keeps the one on screen when the frame comes out the same) and
/// waits. The wait is the frame-rate cap's, or, while IdleRest finds the picture
/// still (with the settings' `restWhenIdle`), a wait for the next event that wakes `IdleRest::kWakeSeconds`
/// after the last frame began, so the clocks that keep running (an energy countdown, a delayed popup)
/// still move on. An event ends the wait at once and the next turn's frame reads it. A minimised window
/// runs no frames.
class RealTimeLoop {
  public:
    /// `window` may be null (tests).
    RealTimeLoop(Engine& engine, LoopPlatform& platform, const WindowSettings& settings, Window* window,
                 std::function<bool(const SDL_Event&)> eventHook);

    /// One turn. False once the window closed or the engine asked to quit.
    bool Turn();
    bool resting() const { return m_resting; }

    /// What the last frame showed; by default the renderer's frame signature. Without a source the loop
    /// never rests.
    std::function<std::uint64_t()> pictureSignature;

  private:
    Engine& m_engine;
    LoopPlatform& m_platform;
    const WindowSettings& m_settings;
    std::function<bool(const SDL_Event&)> m_eventHook;
    Window* m_window;
    RealTimeDriver m_driver;
    FramePacer m_pacer;
    IdleRest m_rest;
    bool m_resting = false;
};

}  // namespace marbo
