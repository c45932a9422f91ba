/*
 * Converts input actions to and from their names, maps hops to swipe diagonals, and answers
 * questions about a single binding. Both name functions share one table indexed by the enum's
 * value, which keeps them inverses of each other.
 */
#include "engine/input/input_action.h"

#include <array>

namespace marbo {
namespace {

// Must follow InputAction's order. A new action without a name here would still compile and get an
// empty name.
constexpr std::array<std::string_view, kInputActionCount> kNames = {
    "RightForward", "LeftForward", "RightBack", "LeftBack", "Pause", "Restart", "Tap"};

}  // namespace

std::string_view InputActionName(InputAction action) {
    // The unsigned cast turns a negative value into a huge one, so one comparison rejects both
    // ends; Count also gives an empty name.
    const auto i = static_cast<size_t>(action);
    return i < kNames.size() ? kNames[i] : std::string_view();
}

std::optional<InputAction> InputActionFromName(std::string_view name) {
    for (size_t i = 0; i < kNames.size(); ++i)
        if (kNames[i] == name) return static_cast<InputAction>(i);
    return std::nullopt;
}

std::optional<ScreenDiagonal> HopDiagonal(InputAction action) {
    switch (action) {
        case InputAction::RightForward:
            return ScreenDiagonal::RightForward;
        case InputAction::LeftForward:
            return ScreenDiagonal::LeftForward;
        case InputAction::RightBack:
            return ScreenDiagonal::RightBack;
        case InputAction::LeftBack:
            return ScreenDiagonal::LeftBack;
        default:
            return std::nullopt;
    }
}

// `code` means nothing without `device`: the same number can be a key or a button, so the device
// is tested first.
std::string_view Binding::Name() const {
    return device == InputDevice::Keyboard ? KeyCodeName(key()) : PadButtonName(button());
}

bool Binding::Reserved() const {
    return device == InputDevice::Keyboard ? key() == KeyCode::Escape : button() == PadButton::B;
}

bool Binding::MovesFocus() const {
    if (device == InputDevice::Pad)
        return button() == PadButton::DPadUp || button() == PadButton::DPadDown ||
               button() == PadButton::DPadLeft || button() == PadButton::DPadRight;
    return key() == KeyCode::UpArrow || key() == KeyCode::DownArrow || key() == KeyCode::LeftArrow ||
           key() == KeyCode::RightArrow;
}

}  // namespace marbo
