/*
 * Converts pad buttons to names and back through one table indexed by the enum value.
 */
#include "engine/input/pad_button.h"

#include <algorithm>
#include <array>
#include <cctype>

namespace marbo {
namespace {

// Must keep the enum's order: entry i names the button with value i, so a button inserted into the
// enum needs its name at the same place here.
constexpr std::array<std::string_view, static_cast<size_t>(PadButton::Count)> kNames = {
    "A",     "B",         "X",          "Y",      "LB",       "RB",       "Back",
    "Start", "LeftStick", "RightStick", "DPadUp", "DPadDown", "DPadLeft", "DPadRight"};

}  // namespace

std::string_view PadButtonName(PadButton button) {
    // Count and values past it get an empty name.
    const auto i = static_cast<size_t>(button);
    return i < kNames.size() ? kNames[i] : std::string_view();
}

std::optional<PadButton> PadButtonFromName(std::string_view name) {
    for (size_t i = 0; i < kNames.size(); ++i)
        if (kNames[i].size() == name.size() &&
            std::equal(name.begin(), name.end(), kNames[i].begin(), [](char a, char b) {
                return std::tolower(static_cast<unsigned char>(a)) ==
                       std::tolower(static_cast<unsigned char>(b));
            }))
            return static_cast<PadButton>(i);
    return std::nullopt;
}

}  // namespace marbo
