#pragma once
#include <functional>
#include <string>

#include "engine/render/window.h"

union SDL_Event;

namespace marbo {

class Engine;

/// What the real-time loop does with the window's own events: closing quits, F11 toggles fullscreen,
/// focus changes reach every live component's OnApplicationFocus, minimising and restoring (and the
/// mobile background and foreground events) reach OnApplicationPause. Every size change, fullscreen
/// switch and display change re-reads the drawable size into the input system (which the UI, the
/// cameras and the HUD lay out by) at once, and tells the window settings' `onWindowChanged`.
class RealTimeDriver {
  public:
    /// `window` may be null (tests feed events without one).
    RealTimeDriver(Engine& engine, Window* window) : m_engine(engine), m_window(window) {}
    void HandleEvent(const SDL_Event& event);
    bool quit() const { return m_quit; }
    bool paused() const { return m_paused; }
    bool focused() const { return m_focused; }

  private:
    void WindowChanged();
    void SetFocus(bool focused);
    void SetPaused(bool paused);

    Engine& m_engine;
    Window* m_window;
    bool m_quit = false;
    bool m_paused = false;
    bool m_focused = true;
};

/// Runs the engine in real time: opens the window and the renderer (unless the engine has a renderer
/// already) and turns the RealTimeLoop on SDL's clock and events until the window closes or the engine asks
/// to quit. Returns an error text when the window or renderer cannot start, empty otherwise.
std::string RunRealTime(Engine& engine, const WindowSettings& settings,
                        std::function<bool(const SDL_Event&)> eventHook);

/// Runs `frames` frames at the fixed headless step of 1/60 s into an offscreen picture of the
/// settings' size (a hidden window is opened unless the engine has a renderer; a renderer it has
/// draws offscreen from then on) and writes the last frame to `path` as a PNG. False, with the reason
/// in the log, when anything fails.
bool RenderFramesToPng(Engine& engine, const WindowSettings& settings, int frames, const std::string& path);

/// The engine's renderer, opening a window and installing one when it has none. Returns an error text.
std::string EnsureRenderer(Engine& engine, const WindowSettings& settings);

}  // namespace marbo
