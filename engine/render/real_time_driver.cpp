#include "engine/render/real_time_driver.h"

#include <SDL2/SDL.h>

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/render/renderer.h"

namespace marbo {
namespace {

constexpr float kHeadlessFrameTime = 1.f / 60.f;
// A frame longer than this (a stall, a debugger stop) counts as this long.
constexpr double kLongestFrame = 0.25;

}  // namespace

void RealTimeDriver::HandleEvent(const SDL_Event& event) {
    switch (event.type) {
        case SDL_QUIT:
            m_quit = true;
            break;
        case SDL_APP_WILLENTERBACKGROUND:
            SetPaused(true);
            break;
        case SDL_APP_DIDENTERFOREGROUND:
            SetPaused(false);
            break;
        case SDL_KEYDOWN:
            if (event.key.keysym.sym == SDLK_F11 && !event.key.repeat && m_window)
                m_window->ToggleFullscreen();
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
                case SDL_WINDOWEVENT_MAXIMIZED:
                    SetPaused(false);
                    break;
                case SDL_WINDOWEVENT_CLOSE:
                    m_quit = true;
                    break;
                default:
                    break;
            }
            break;
        default:
            break;
    }
}

void RealTimeDriver::SetFocus(bool focused) {
    if (focused == m_focused) return;
    m_focused = focused;
    m_engine.world().ForEachLive([focused](Component& c) { c.OnApplicationFocus(focused); });
}

void RealTimeDriver::SetPaused(bool paused) {
    if (paused == m_paused) return;
    m_paused = paused;
    m_engine.world().ForEachLive([paused](Component& c) { c.OnApplicationPause(paused); });
}

std::string EnsureRenderer(Engine& engine, const WindowSettings& settings) {
    if (engine.Service<Renderer>()) return {};
    Window::OpenResult w = Window::Open(settings);
    if (!w.window) return w.error;
    Renderer::CreateResult r = Renderer::Create(std::move(w.window));
    if (!r.renderer) return r.error;
    InstallRenderer(engine, std::move(r.renderer));
    return {};
}

std::string RunRealTime(Engine& engine, const WindowSettings& settings,
                        std::function<bool(const SDL_Event&)> eventHook) {
    if (std::string e = EnsureRenderer(engine, settings); !e.empty()) return e;
    Renderer& renderer = *engine.Service<Renderer>();
    RealTimeDriver driver(engine, &renderer.window());
    const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    Uint64 last = SDL_GetPerformanceCounter();
    while (true) {
        SDL_Event event;
        while (SDL_PollEvent(&event)) {
            if (eventHook) eventHook(event);
            driver.HandleEvent(event);
        }
        if (driver.quit() || engine.quitRequested) break;

        const Uint64 now = SDL_GetPerformanceCounter();
        const double dt = std::min(static_cast<double>(now - last) / frequency, kLongestFrame);
        last = now;
        engine.Frame(static_cast<float>(dt));
        if (engine.quitRequested) break;
        renderer.window().Swap();

        int cap = settings.frameRateCap;
        if (settings.frameRateSource) {
            const int fromSource = settings.frameRateSource();
            if (fromSource > 0) cap = fromSource;
        }
        // A minimised window shows nothing: idle rather than spin.
        if (driver.paused()) cap = cap > 0 ? std::min(cap, 20) : 20;
        if (cap > 0) {
            const double frameEnd = static_cast<double>(last) / frequency + 1.0 / cap;
            for (;;) {
                const double left = frameEnd - static_cast<double>(SDL_GetPerformanceCounter()) / frequency;
                if (left <= 0.0) break;
                // Sleep most of the wait; the last millisecond is spun for an even frame rate.
                if (left > 0.002) SDL_Delay(static_cast<Uint32>((left - 0.001) * 1000.0));
            }
        }
    }
    return {};
}

bool RenderFramesToPng(Engine& engine, const WindowSettings& settings, int frames, const std::string& path) {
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
    for (int i = 0; i < std::max(frames, 1); ++i) {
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
