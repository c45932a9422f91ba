/*
 * Connects SDL's window events to the engine and supplies the two ways to run it: live in a
 * window, or for a set number of frames into a PNG. Both runs first make sure a renderer is
 * installed. In a live run RealTimeLoop polls the events, and HandleEvent turns them into quit,
 * pause and focus state, which is passed on to the live components when it changes.
 */
#include "engine/render/real_time_driver.h"

#include <SDL2/SDL.h>

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/input/input_system.h"
#include "engine/render/real_time_loop.h"
#include "engine/render/renderer.h"
#include "engine/render/sdl_loop_platform.h"

namespace marbo {
namespace {

constexpr float kHeadlessFrameTime = 1.f / 60.f;

}  // namespace

void RealTimeDriver::HandleEvent(const SDL_Event& event) {
    switch (event.type) {
        case SDL_QUIT:
            // Only raises a flag; the loop reads it after draining the event queue and then ends.
            m_quit = true;
            break;
        case SDL_APP_WILLENTERBACKGROUND:
            SetPaused(true);
            break;
        case SDL_APP_DIDENTERFOREGROUND:
            SetPaused(false);
            break;
        case SDL_KEYDOWN:
            // Key repeats are ignored, so holding F11 switches once instead of flickering between
            // modes.
            if (event.key.keysym.sym == SDLK_F11 && !event.key.repeat && m_window) {
                m_window->ToggleFullscreen();
                WindowChanged();
            }
            break;
        case SDL_DISPLAYEVENT:
            WindowChanged();
            break;
        case SDL_WINDOWEVENT:
            switch (event.window.event) {
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                    SetFocus(true);
                    break;
                case SDL_WINDOWEVENT_FOCUS_LOST:
                    SetFocus(false);
                    break;
                case SDL_WINDOWEVENT_MINIMIZED:
                    SetPaused(true);
                    break;
                case SDL_WINDOWEVENT_RESTORED:
                // A minimised window can come back maximised, so either event ends the pause.
                // Maximising a window that was not paused does nothing, because SetPaused ignores
                // an unchanged state.
                case SDL_WINDOWEVENT_MAXIMIZED:
                    SetPaused(false);
                    break;
                case SDL_WINDOWEVENT_CLOSE:
                    m_quit = true;
                    break;
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                case SDL_WINDOWEVENT_DISPLAY_CHANGED:
                    WindowChanged();
                    break;
                default:
                    break;
            }
            break;
        default:
            break;
    }
}

void RealTimeDriver::WindowChanged() {
    if (!m_window) return;
    const glm::ivec2 size = m_window->drawableSize();
    // A size with a zero side is not passed on, so the input system keeps the last usable one.
    if (InputSystem* input = InputSystem::Current(); input && size.x > 0 && size.y > 0)
        input->SetScreenSize(Vec2(size));
    if (const auto& told = m_window->settings().onWindowChanged) {
        // The callback gets the window's own size, which can differ from the drawable size in
        // pixels on high-density displays.
        const glm::ivec2 windowed = m_window->windowSize();
        told(windowed.x, windowed.y, m_window->fullscreen());
    }
}

void RealTimeDriver::SetFocus(bool focused) {
    // Several events can report the same state, so components hear about real changes only. The
    // field is set before the calls, so focused() already gives the new value inside them.
    if (focused == m_focused) return;
    m_focused = focused;
    m_engine.world().ForEachLive([focused](Component& c) { c.OnApplicationFocus(focused); });
}

void RealTimeDriver::SetPaused(bool paused) {
    if (paused == m_paused) return;
    m_paused = paused;
    m_engine.world().ForEachLive([paused](Component& c) { c.OnApplicationPause(paused); });
}

// Does nothing when a renderer is installed, in which case the settings open no window. Otherwise
// each stage returns its own error, and nothing is installed until both window and renderer exist.
std::string EnsureRenderer(Engine& engine, const WindowSettings& settings) {
    if (engine.Service<Renderer>()) return {};
    Window::OpenResult w = Window::Open(settings);
    if (!w.window) return w.error;
    // The window moves into the renderer, so later code reaches it through the renderer.
    Renderer::CreateResult r = Renderer::Create(std::move(w.window));
    if (!r.renderer) return r.error;
    InstallRenderer(engine, std::move(r.renderer));
    return {};
}

std::string RunRealTime(Engine& engine, const WindowSettings& settings,
                        std::function<bool(const SDL_Event&)> eventHook) {
    if (std::string e = EnsureRenderer(engine, settings); !e.empty()) return e;
    SdlLoopPlatform platform;
    // The window is taken from the installed renderer, which may be one that existed before this
    // call.
    RealTimeLoop loop(engine, platform, settings, &engine.Service<Renderer>()->window(),
                      std::move(eventHook));
    // Each turn does its own waiting and frame pacing, so the body is empty.
    while (loop.Turn()) {
    }
    return {};
}

bool RenderFramesToPng(Engine& engine, const WindowSettings& settings, int frames, const std::string& path) {
    // Works on a copy: the window stays hidden, and vsync is off so frames are not held to the
    // display's rate.
    WindowSettings hidden = settings;
    hidden.hidden = true;
    hidden.vsync = false;
    hidden.fullscreen = false;
    if (std::string e = EnsureRenderer(engine, hidden); !e.empty()) {
        Log::Error("Cannot render a screenshot: " + e);
        return false;
    }
    Renderer& renderer = *engine.Service<Renderer>();
    if (std::string e = renderer.SetOffscreenSize({settings.width, settings.height}); !e.empty()) {
        Log::Error("Cannot render a screenshot: " + e);
        return false;
    }
    // At least one frame runs even for a count of 0 or less, so there is a picture to save.
    for (int i = 0; i < std::max(frames, 1); ++i) {
        // Lets SDL gather system events between frames; none are handled here, so they cannot
        // pause or end the run.
        SDL_PumpEvents();
        engine.Frame(kHeadlessFrameTime);
    }
    if (std::string e = renderer.SavePng(path); !e.empty()) {
        Log::Error(e);
        return false;
    }
    Log::Info("Screenshot written to " + path);
    return true;
}

}  // namespace marbo
