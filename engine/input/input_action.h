#pragma once
#include <optional>
#include <string_view>

#include "engine/input/input_event.h"
#include "engine/input/key_code.h"
#include "engine/input/pad_button.h"

namespace marbo {

/// What a player can bind keys and pad buttons to: the four hops, pause, restart and the endless modes'
/// tap. The order is the order the controls page lists them in.
enum class InputAction { RightForward, LeftForward, RightBack, LeftBack, Pause, Restart, Tap, Count };

inline constexpr int kInputActionCount = static_cast<int>(InputAction::Count);

/// The device that made an input: the keyboard or a game pad.
enum class InputDevice { Keyboard, Pad };

/// The action's name as the store and the hint texts write it ("RightForward", "Pause"...).
std::string_view InputActionName(InputAction action);
std::optional<InputAction> InputActionFromName(std::string_view name);
/// The diagonal a hop action swipes; empty for the other actions.
std::optional<ScreenDiagonal> HopDiagonal(InputAction action);

/// One key or one pad button.
struct Binding {
    InputDevice device = InputDevice::Keyboard;
    /// A KeyCode for the keyboard, a PadButton for a pad.
    int code = 0;

    static Binding Key(KeyCode key) { return {InputDevice::Keyboard, static_cast<int>(key)}; }
    static Binding Pad(PadButton button) { return {InputDevice::Pad, static_cast<int>(button)}; }
    KeyCode key() const { return static_cast<KeyCode>(code); }
    PadButton button() const { return static_cast<PadButton>(code); }
    /// The key's or button's stored name ("E", "UpArrow", "DPadUp").
    std::string_view Name() const;
    /// Escape and B: they cancel a wait for a new binding and go back in menus, so they bind nothing.
    bool Reserved() const;
    /// The arrows and the d-pad, which move a menu's focus while widgets can take it.
    bool MovesFocus() const;
    bool operator==(const Binding&) const = default;
};

}  // namespace marbo
