#pragma once
#include <optional>
#include <string_view>

namespace marbo {

/// A game pad button, in the layout of the common pads (A bottom, B right, X left, Y top).
enum class PadButton {
    A,
    B,
    X,
    Y,
    LB,
    RB,
    Back,
    Start,
    LeftStick,
    RightStick,
    DPadUp,
    DPadDown,
    DPadLeft,
    DPadRight,
    Count
};

/// The button's name as stores and scripts write it ("A", "LB", "DPadUp"...).
std::string_view PadButtonName(PadButton button);
/// A button by its name, in any letter case; empty for an unknown name.
std::optional<PadButton> PadButtonFromName(std::string_view name);

}  // namespace marbo
