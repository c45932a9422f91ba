#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/math.h"
#include "engine/input/key_code.h"
#include "engine/input/pad_button.h"

namespace marbo {

/// The four screen diagonals a swipe can take. The order matches the game's hop directions.
enum class ScreenDiagonal {
    RightForward,  ///< up and to the right
    LeftForward,   ///< up and to the left
    RightBack,     ///< down and to the right
    LeftBack,      ///< down and to the left
};

/// The diagonal's name as scripts write it ("RightForward"...).
std::string_view ScreenDiagonalName(ScreenDiagonal d);
std::optional<ScreenDiagonal> ScreenDiagonalFromName(std::string_view name);
/// Unit signs of the diagonal on screen, y up: RightForward is (+1, +1).
Vec2 ScreenDiagonalSigns(ScreenDiagonal d);

/// Where a touch is in its life during the current frame.
enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

/// One finger on the screen. Positions are pixels from the bottom-left corner, y up.
struct Touch {
    int fingerId = 0;
    Vec2 position{0, 0};
    /// Movement since the last frame, in pixels.
    Vec2 deltaPosition{0, 0};
    TouchPhase phase = TouchPhase::Began;
    int tapCount = 1;
};

/// What an input event reports.
enum class InputEventKind {
    PointerDown,   ///< mouse button `id` pressed at `position`
    PointerUp,     ///< mouse button `id` released at `position`
    PointerMove,   ///< the mouse moved to `position`
    TouchDown,     ///< finger `id` touched at `position`
    TouchMove,     ///< finger `id` moved to `position`
    TouchUp,       ///< finger `id` lifted at `position`
    KeyDown,       ///< `key` pressed (repeats are not reported)
    KeyUp,         ///< `key` released
    PadDown,       ///< pad button `id` (a PadButton) pressed
    PadUp,         ///< pad button `id` released
    Text,          ///< `text` typed (UTF-8)
    Swipe,         ///< a synthetic swipe along `diagonal`, from `position` when `hasPosition`
    Focus,         ///< the application gained (`flag` true) or lost focus
    Pause,         ///< the application was paused (`flag` true) or resumed by the system
    Acceleration,  ///< the device's acceleration became `vector` (in g)
    Resize,        ///< the screen became `position.x` × `position.y` pixels
    Quit,          ///< the user asked to quit
};

/// One event from an input source, already in the engine's screen convention (pixels from the
/// bottom-left corner, y up).
struct InputEvent {
    InputEventKind kind = InputEventKind::PointerMove;
    Vec2 position{0, 0};
    /// Mouse button (0 left, 1 right, 2 middle) or finger id.
    int id = 0;
    KeyCode key = KeyCode::None;
    ScreenDiagonal diagonal = ScreenDiagonal::RightForward;
    bool hasPosition = false;
    /// Focus and Pause: the new state. KeyDown: a key that stands in for a pad (the key a pad button
    /// stands for, such as Return for A, or an arrow a stick holds along an axis): menus read it as the
    /// key, but it makes no bound action and never hops; a pad button's own event makes its action.
    /// Swipe: made by a pad's stick.
    bool flag = false;
    Vec3 vector{0, 0, 0};
    std::string text;

    /// A mouse event (PointerDown, PointerUp or PointerMove) at a position.
    static InputEvent Pointer(InputEventKind kind, Vec2 position, int button = 0) {
        InputEvent e;
        e.kind = kind;
        e.position = position;
        e.id = button;
        return e;
    }
    /// A KeyDown or KeyUp.
    static InputEvent Key(InputEventKind kind, KeyCode key) {
        InputEvent e;
        e.kind = kind;
        e.key = key;
        return e;
    }
    /// A PadDown or PadUp.
    static InputEvent Pad(InputEventKind kind, PadButton button) {
        InputEvent e;
        e.kind = kind;
        e.id = static_cast<int>(button);
        return e;
    }
    static InputEvent Typed(std::string text) {
        InputEvent e;
        e.kind = InputEventKind::Text;
        e.text = std::move(text);
        return e;
    }
    /// A synthetic swipe, from the screen centre unless `start` is given.
    static InputEvent Swipe(ScreenDiagonal diagonal, std::optional<Vec2> start = std::nullopt) {
        InputEvent e;
        e.kind = InputEventKind::Swipe;
        e.diagonal = diagonal;
        e.hasPosition = start.has_value();
        e.position = start.value_or(Vec2(0, 0));
        return e;
    }
};

}  // namespace marbo
