#include "engine/render/real_time_loop.h"

#include <SDL2/SDL.h>

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/render/loop_platform.h"
#include "engine/render/renderer.h"

namespace marbo {
namespace {

// How often a minimised window looks for the event that brings it back.
constexpr double kPausedWake = 0.1;
static_assert(IdleRest::kWakeSeconds < FramePacer::kLongestFrame,
              "a resting wake-up must not lose game time");

}  // namespace

RealTimeLoop::RealTimeLoop(Engine& engine, LoopPlatform& platform, const WindowSettings& settings,
                           Window* window, std::function<bool(const SDL_Event&)> eventHook)
    : m_engine(engine),
      m_platform(platform),
      m_settings(settings),
      m_eventHook(std::move(eventHook)),
      m_window(window),
      m_driver(engine, window),
      m_pacer(window && window->vsyncActive()) {
    if (Renderer* renderer = engine.Service<Renderer>()) {
        renderer->SignFrames(settings.restWhenIdle);
        pictureSignature = [renderer] { return renderer->frameSignature(); };
    }
}

bool RealTimeLoop::Turn() {
    SDL_Event event;
    bool hadEvents = false;
    while (m_platform.PollEvent(event)) {
        hadEvents = true;
        if (m_eventHook) m_eventHook(event);
        m_driver.HandleEvent(event);
    }
    if (m_driver.quit() || m_engine.quitRequested) return false;
    if (m_driver.paused()) {
        // A minimised window runs no frames, so the game's clock and its timers stand still.
        m_pacer.Pause();
        m_resting = false;
        m_platform.WaitForEvent(kPausedWake);
        return true;
    }

    // A resting loop keeps the picture on screen when the frame comes out the same; after any event (the
    // window shown again, say) the frame is drawn in full.
    Renderer* renderer = m_engine.Service<Renderer>();
    if (renderer) renderer->KeepStillPicture(m_resting && !hadEvents);
    const double frameStart = m_platform.Now();
    m_engine.Frame(static_cast<float>(m_pacer.BeginFrame(frameStart)));
    if (renderer) renderer->KeepStillPicture(false);  // for this turn's frame only (a screenshot draws)
    if (m_engine.quitRequested) return false;
    if (m_window && (!renderer || renderer->drewLastFrame())) m_window->Swap();
    m_resting = false;
    if (m_settings.restWhenIdle && pictureSignature) {
        m_rest.Observe(pictureSignature(), hadEvents);
        m_resting = m_rest.resting();
    }
    if (m_resting) {
        // Nothing on screen moves: sleep until an event comes, or the next look at the clocks. Timed from
        // the frame's start, the next frame's step stays under the pacer's longest, so no game time is lost.
        m_platform.WaitForEvent(frameStart + IdleRest::kWakeSeconds - m_platform.Now());
        return true;
    }

    int cap = m_settings.frameRateCap;
    if (cap <= 0 && m_settings.frameRateSource) cap = m_settings.frameRateSource();
    const double now = m_platform.Now();
    for (double left = m_pacer.WaitLeft(now, cap); left > 0.0;
         left = m_pacer.WaitLeft(m_platform.Now(), cap)) {
        // Sleep most of the wait; the last millisecond is spun for an even frame rate.
        if (left > 0.002) m_platform.Sleep(left - 0.001);
    }
    return true;
}

}  // namespace marbo
