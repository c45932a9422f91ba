/*
 * Opens an SDL window with an OpenGL context and wraps the calls made on the pair afterwards. Open
 * fills in a Window step by step and hands it over only once both parts exist; on a failure after
 * that object is made, its destructor releases what it already holds. An open window accounts for
 * one start of SDL's video subsystem, which the destructor gives back.
 */
#include "engine/render/window.h"

#include <SDL2/SDL.h>

#include "engine/core/log.h"

namespace marbo {

Window::OpenResult Window::Open(const WindowSettings& settings) {
    OpenResult r;
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        r.error = std::string("cannot start SDL video: ") + SDL_GetError();
        return r;
    }
    // The constructor is private, so std::make_unique could not call it.
    std::unique_ptr<Window> w(new Window());
    w->m_settings = settings;
    // SDL keeps these attributes globally and reads them while making the window and the context.
    // They are reset so that nothing carries over from an earlier window, and set before
    // SDL_CreateWindow.
    SDL_GL_ResetAttributes();
    if (settings.gles) {
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    } else {
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    }
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    // No high-DPI drawable: pointer positions and drawn pixels then share one unit.
    Uint32 flags = SDL_WINDOW_OPENGL;
    if (settings.resizable) flags |= SDL_WINDOW_RESIZABLE;
    if (settings.hidden) flags |= SDL_WINDOW_HIDDEN;
    if (settings.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    w->m_window = SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                   settings.width, settings.height, flags);
    if (!w->m_window) {
        r.error = std::string("cannot open a window: ") + SDL_GetError();
        // The destructor stops video only when there is a window to destroy, so this path has to
        // balance SDL_InitSubSystem itself.
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return r;
    }
    w->m_context = SDL_GL_CreateContext(w->m_window);
    if (!w->m_context) {
        r.error = std::string("cannot make an OpenGL ") + (settings.gles ? "ES 3.0" : "3.3 core") +
                  " context: " + SDL_GetError();
        return r;  // the window closes with `w`
    }
    SDL_GL_MakeCurrent(w->m_window, w->m_context);
    // The swap interval applies to the current context, so this has to follow SDL_GL_MakeCurrent.
    w->SetVsync(settings.vsync);
    r.window = std::move(w);
    return r;
}

Window::~Window() {
    // The context goes before the window it was made for, and video stops last.
    if (m_context) SDL_GL_DeleteContext(m_context);
    if (m_window) {
        SDL_DestroyWindow(m_window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
}

glm::ivec2 Window::drawableSize() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(m_window, &w, &h);
    return {w, h};
}

void Window::Swap() {
    SDL_GL_SwapWindow(m_window);
}

void Window::SetVsync(bool on) {
    // The settings keep what was asked for and m_vsyncActive what was granted; the two differ when
    // the driver refuses.
    m_settings.vsync = on;
    // Adaptive sync first where the driver has it; a refused interval is not an error (the frame-rate
    // cap paces the loop instead).
    m_vsyncActive = false;
    if (on && SDL_GL_SetSwapInterval(-1) == 0) {
        m_vsyncActive = true;
        return;
    }
    // Reached when vsync is switched off, or when it is wanted but adaptive sync was refused.
    if (SDL_GL_SetSwapInterval(on ? 1 : 0) != 0) {
        if (on) Log::Info(std::string("vsync is not available: ") + SDL_GetError());
        return;
    }
    // Reads the interval back instead of relying on the request, so an interval left at 0 counts
    // as no vsync.
    m_vsyncActive = on && SDL_GL_GetSwapInterval() != 0;
}

glm::ivec2 Window::windowSize() const {
    int w = 0, h = 0;
    SDL_GetWindowSize(m_window, &w, &h);
    return {w, h};
}

bool Window::fullscreen() const {
    // SDL_WINDOW_FULLSCREEN_DESKTOP includes the SDL_WINDOW_FULLSCREEN bit, so one test covers
    // both kinds of fullscreen.
    return (SDL_GetWindowFlags(m_window) & SDL_WINDOW_FULLSCREEN) != 0;
}

void Window::SetFullscreen(bool on) {
    if (SDL_SetWindowFullscreen(m_window, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0)
        Log::Warning(std::string("cannot switch fullscreen: ") + SDL_GetError());
}

}  // namespace marbo
