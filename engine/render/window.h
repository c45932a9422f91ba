#pragma once
#include <functional>
#include <glm/vec2.hpp>
#include <memory>
#include <string>

struct SDL_Window;

namespace marbo {

/// How the game's window opens.
struct WindowSettings {
    std::string title = "Marbo";
    int width = 1280;
    int height = 720;
    bool resizable = true;
    bool fullscreen = false;
    /// Never shown (screenshots, tests); drawing then goes to an offscreen target.
    bool hidden = false;
    bool vsync = true;
    /// Most frames per second the real-time loop runs when vsync does not pace it; 0 or less for no cap.
    int frameRateCap = 0;
    /// When set, read every frame and used as the cap when it gives a positive number (the
    /// application's target frame rate) and `frameRateCap` is 0.
    std::function<int()> frameRateSource;
    /// The real-time loop rests while the picture stays the same (see IdleRest).
    bool restWhenIdle = false;
    /// Ask for an OpenGL ES 3.0 context instead of OpenGL 3.3 core.
    bool gles = false;
    /// Called after the window changed size (not while fullscreen) or went in or out of fullscreen,
    /// with the window's size in a window and whether it is fullscreen (the app keeps the choice).
    std::function<void(int width, int height, bool fullscreen)> onWindowChanged;
};

/// An SDL window with its OpenGL context (3.3 core, or ES 3.0). The context is current on the thread
/// that opened the window for the window's whole life.
class Window {
  public:
    struct OpenResult {
        std::unique_ptr<Window> window;
        std::string error;
    };
    /// Opens the window and its context; an empty window and the reason when either cannot be made.
    static OpenResult Open(const WindowSettings& settings);

    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    SDL_Window* sdlWindow() const { return m_window; }
    const WindowSettings& settings() const { return m_settings; }
    /// Size of the drawable area in pixels.
    glm::ivec2 drawableSize() const;
    bool isGles() const { return m_settings.gles; }
    bool isHidden() const { return m_settings.hidden; }

    void Swap();
    void SetVsync(bool on);
    /// The driver paces swaps to the display (vsync was asked for and granted).
    bool vsyncActive() const { return m_vsyncActive; }
    bool fullscreen() const;
    /// The window's size when not fullscreen, in screen units.
    glm::ivec2 windowSize() const;
    void SetFullscreen(bool on);
    void ToggleFullscreen() { SetFullscreen(!fullscreen()); }

  private:
    Window() = default;

    WindowSettings m_settings;
    SDL_Window* m_window = nullptr;
    void* m_context = nullptr;
    bool m_vsyncActive = false;
};

}  // namespace marbo
