#pragma once
#include <array>
#include <bitset>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/input/bindings.h"
#include "engine/input/input_event.h"
#include "engine/input/input_source.h"

namespace marbo {

class Engine;
class InputRecorder;

/// One press, move or release of the primary pointer (the left mouse button or the first finger) in
/// the order it happened this frame; the UI routes these to widgets.
struct PointerEvent {
    enum class Kind { Down, Move, Up };
    Kind kind = Kind::Move;
    Vec2 position{0, 0};
    /// Made by a synthetic swipe (keyboard hop or scripted swipe) rather than a real pointer.
    bool synthetic = false;
};

/// The engine service holding the input state of the current frame. Each frame's input step clears the
/// per-frame flags, takes the source's events, applies them in order and then tells its listeners.
///
/// The primary pointer is the left mouse button together with the first finger that touches while no
/// other finger is down: a touch also reads as mouse button 0, as the common engines do.
///
/// Hops, pause, restart and the endless tap come from the keys and pad buttons the active `Bindings` give
/// them (by default E and the up arrow hop RightForward, Q and left LeftForward, C and right RightBack, Z
/// and down LeftBack, the d-pad as the arrows). A hop binding turns into a synthetic swipe: the primary
/// pointer goes down at the screen centre in the frame the key goes down and up `kSwipeLength` pixels
/// along the diagonal in the next frame, so the game reads one path for real and keyboard swipes. The UI
/// ignores synthetic pointer events (a hop never presses a button). While widgets on screen can take the
/// key focus (menus, a result panel) the arrows and the d-pad move that focus instead of hopping
/// (`navigationClaimsArrows`).
///
/// A pad button also stands for the key menus read: the d-pad for the arrows, A for Return, B for
/// Escape, Start for Menu. Those keys go down flagged (`InputEvent::flag`): menus see them, bound actions
/// come only from the button itself.
class InputSystem {
  public:
    /// Pixels a synthetic swipe travels along each axis.
    static constexpr float kSwipeLength = 100.f;
    static constexpr int kMouseButtons = 3;

    explicit InputSystem(std::unique_ptr<InputSource> source = nullptr);
    ~InputSystem();
    InputSystem(const InputSystem&) = delete;
    InputSystem& operator=(const InputSystem&) = delete;

    /// The current engine's input system, or nullptr when none is installed.
    static InputSystem* Current();

    InputSource* source() const { return m_source.get(); }
    void SetSource(std::unique_ptr<InputSource> source);

    /// The input step of frame `frame`; the engine runs it first in each frame.
    void Step(int64_t frame);

    bool GetMouseButton(int button) const;
    bool GetMouseButtonDown(int button) const;
    bool GetMouseButtonUp(int button) const;
    /// The pointer's position in pixels from the bottom-left corner.
    Vec2 mousePosition() const { return m_mousePosition; }
    int touchCount() const { return static_cast<int>(m_touches.size()); }
    /// The touch at `index` (0 .. touchCount − 1); a default touch when out of range.
    Touch GetTouch(int index) const;

    bool GetKey(KeyCode key) const { return m_keysHeld.test(Index(key)); }
    bool GetKeyDown(KeyCode key) const { return m_keysDown.test(Index(key)); }
    bool GetKeyUp(KeyCode key) const { return m_keysUp.test(Index(key)); }
    bool GetPadButton(PadButton b) const { return m_padHeld.test(PadIndex(b)); }
    bool GetPadButtonDown(PadButton b) const { return m_padDown.test(PadIndex(b)); }
    /// A key or pad button bound to `action` went down this frame.
    bool GetActionDown(InputAction action) const {
        return action != InputAction::Count && m_actionsDown.test(static_cast<size_t>(action));
    }
    /// The device of the last key or pad button pressed; the keyboard until either is.
    InputDevice lastDevice() const { return m_lastDevice; }

    /// Hands the next key or pad button that goes down to `take` instead of to the game (no reader sees it
    /// go down and it makes no action); a later call replaces the waiting one.
    void CaptureNextPress(std::function<void(Binding)> take) { m_capture = std::move(take); }
    void CancelCapture() { m_capture = nullptr; }
    bool capturing() const { return static_cast<bool>(m_capture); }

    /// A key or mouse button is held.
    bool anyKey() const;
    /// A key or mouse button went down this frame.
    bool anyKeyDown() const;
    /// Text typed this frame, UTF-8.
    const std::string& inputString() const { return m_inputString; }
    /// The device's acceleration in g; zero on desktops.
    Vec3 acceleration() const { return m_acceleration; }
    bool focused() const { return m_focused; }
    bool paused() const { return m_paused; }

    /// The screen (window) size in pixels; 1280 × 720 until the window says otherwise.
    Vec2 screenSize() const { return m_screenSize; }
    void SetScreenSize(Vec2 size);

    /// Queues a synthetic swipe along a diagonal from `start` (the screen centre when empty): pointer down
    /// at the next input step that has no swipe in progress, up one frame later.
    void SyntheticSwipe(ScreenDiagonal diagonal, std::optional<Vec2> start = std::nullopt);
    /// Whether the hop keys make swipes. The UI suppresses every key's action while a text field has the
    /// keyboard.
    bool keyboardSwipes = true;
    void SetKeyboardSwipesSuppressed(bool suppressed) { m_swipesSuppressed = suppressed; }
    /// Asked when an arrow or a d-pad button bound to a hop goes down: true when it moves a focus over
    /// on-screen widgets instead of hopping (the UI sets it). Other hop bindings always hop.
    std::function<bool()> navigationClaimsArrows;

    /// Takes a key press for the caller: the key reads as not held and not pressed from now until it
    /// is released (its release is not reported either), so no other reader acts on the same press.
    void ConsumeKey(KeyCode key);

    /// This frame's primary-pointer events in order.
    const std::vector<PointerEvent>& pointerEvents() const { return m_pointerEvents; }

    /// Writes every event the source delivers from now on to `path` in the input script format.
    /// Returns an error text, empty on success.
    std::string StartRecording(const std::string& path);
    void StopRecording();

    /// Called at the end of every input step (the UI routes pointer events from here).
    void AddStepListener(std::function<void()> listener) { m_listeners.push_back(std::move(listener)); }

    /// Applies one event as if the source had delivered it now (tests, synthetic input).
    void Apply(const InputEvent& event, bool synthetic = false);

  private:
    static size_t Index(KeyCode key) { return static_cast<size_t>(key); }
    static size_t PadIndex(PadButton b) { return static_cast<size_t>(b); }
    void BeginFrame();
    void ApplyPointer(PointerEvent::Kind kind, int button, Vec2 position, bool synthetic);
    void ApplyTouch(const InputEvent& event);
    void ApplyKey(const InputEvent& event);
    void ApplyPad(const InputEvent& event);
    /// The action bound to a press, if any, goes down (a hop swipes); false when a capture took it.
    bool Press(Binding binding);
    void ApplyApplicationState(const InputEvent& event);
    void RunSyntheticSwipes();

    struct PendingSwipe {
        ScreenDiagonal diagonal;
        std::optional<Vec2> start;
    };

    std::unique_ptr<InputSource> m_source;
    std::unique_ptr<InputRecorder> m_recorder;
    std::deque<std::function<void()>> m_listeners;
    std::vector<InputEvent> m_frameEvents;
    int64_t m_frame = 0;

    std::array<bool, kMouseButtons> m_mouseHeld{};
    std::array<bool, kMouseButtons> m_mouseDown{};
    std::array<bool, kMouseButtons> m_mouseUp{};
    Vec2 m_mousePosition{0, 0};
    std::vector<Touch> m_touches;
    int m_primaryFinger = -1;
    std::vector<PointerEvent> m_pointerEvents;

    static constexpr size_t kKeyCount = static_cast<size_t>(KeyCode::Count);
    std::bitset<kKeyCount> m_keysHeld, m_keysDown, m_keysUp, m_keysConsumed;
    static constexpr size_t kPadCount = static_cast<size_t>(PadButton::Count);
    std::bitset<kPadCount> m_padHeld, m_padDown, m_padUp;
    std::bitset<static_cast<size_t>(kInputActionCount)> m_actionsDown;
    InputDevice m_lastDevice = InputDevice::Keyboard;
    std::function<void(Binding)> m_capture;
    std::string m_inputString;
    Vec3 m_acceleration{0, 0, 0};
    bool m_focused = true;
    bool m_paused = false;
    Vec2 m_screenSize{1280, 720};

    std::deque<PendingSwipe> m_swipes;
    bool m_swipeUpPending = false;
    Vec2 m_swipeEnd{0, 0};
    int64_t m_swipeUpFrame = -1;
    bool m_swipesSuppressed = false;
};

/// Installs the input system as an engine service with its step at the start of each frame. A null
/// source means an empty script (headless runs). Installing again replaces the source and keeps the state.
InputSystem& InstallInput(Engine& engine, std::unique_ptr<InputSource> source = nullptr);

}  // namespace marbo
