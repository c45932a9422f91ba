/*
 * Turns bindings into short display names and fills them into text. FillBindingNames looks for
 * names in braces and resolves each to an action; ActionBindingNames then joins that action's
 * bindings, each named by KeyName or PadName according to its device. The active bindings are read
 * at the time of the call, so a text filled earlier does not follow a later rebinding.
 */
#include "game/text/binding_names.h"

#include "engine/text/localization.h"

namespace marbo::game {
namespace {

// Left and right modifiers share one name, as do the two Enter keys, so a name does not identify a
// key uniquely. Keys not matched by the first switch are tried as digits, then as punctuation, and
// finally fall back to KeyCodeName.
std::string KeyName(KeyCode key) {
    switch (key) {
        case KeyCode::Space:
            return Localization::GetText("KEY_SPACE");
        case KeyCode::Return:
        case KeyCode::KeypadEnter:
            return Localization::GetText("KEY_ENTER");
        case KeyCode::UpArrow:
            return "\u2191";
        case KeyCode::DownArrow:
            return "\u2193";
        case KeyCode::LeftArrow:
            return "\u2190";
        case KeyCode::RightArrow:
            return "\u2192";
        case KeyCode::Escape:
            return "Esc";
        case KeyCode::Backspace:
            return "Bksp";
        case KeyCode::Delete:
            return "Del";
        case KeyCode::Insert:
            return "Ins";
        case KeyCode::PageUp:
            return "PgUp";
        case KeyCode::PageDown:
            return "PgDn";
        case KeyCode::LeftShift:
        case KeyCode::RightShift:
            return "Shift";
        case KeyCode::LeftControl:
        case KeyCode::RightControl:
            return "Ctrl";
        case KeyCode::LeftAlt:
        case KeyCode::RightAlt:
            return "Alt";
        default:
            break;
    }
    // Relies on Alpha0 to Alpha9 having consecutive values: Alpha7 lies 7 above Alpha0, and '0' +
    // 7 is '7'.
    if (key >= KeyCode::Alpha0 && key <= KeyCode::Alpha9)
        return std::string(
            1, static_cast<char>('0' + (static_cast<int>(key) - static_cast<int>(KeyCode::Alpha0))));
    switch (key) {
        case KeyCode::Minus:
            return "-";
        case KeyCode::Equals:
            return "=";
        case KeyCode::Comma:
            return ",";
        case KeyCode::Period:
            return ".";
        case KeyCode::Slash:
            return "/";
        default:
            return std::string(KeyCodeName(key));
    }
}

std::string PadName(PadButton button) {
    switch (button) {
        case PadButton::LeftStick:
            return "LS";
        case PadButton::RightStick:
            return "RS";
        case PadButton::DPadUp:
            return "D-pad \u2191";
        case PadButton::DPadDown:
            return "D-pad \u2193";
        case PadButton::DPadLeft:
            return "D-pad \u2190";
        case PadButton::DPadRight:
            return "D-pad \u2192";
        default:
            return std::string(PadButtonName(button));
    }
}

}  // namespace

std::string BindingName(Binding binding) {
    // Every device other than the keyboard is named as a pad.
    return binding.device == InputDevice::Keyboard ? KeyName(binding.key()) : PadName(binding.button());
}

std::string ActionBindingNames(InputAction action, InputDevice device) {
    std::string out;
    for (const Binding& b : Bindings::Active().Of(action, device)) {
        // The separator is added only once out holds a name, so bindings named "Shift" and "Esc"
        // give "Shift / Esc" with nothing before or after.
        if (!out.empty()) out += " / ";
        out += BindingName(b);
    }
    return out.empty() ? "-" : out;
}

// With "Press {Back} now" on the keyboard, open is 6 and close is 11: "Press " is copied, "Esc" is
// added, and pos moves to 12. No further brace is found, so the tail " now" completes "Press Esc
// now".
std::string FillBindingNames(std::string_view text, InputDevice device) {
    std::string out;
    size_t pos = 0;
    while (pos < text.size()) {
        const size_t open = text.find('{', pos);
        // When no opening brace is left, close becomes npos as well, so the one test below ends
        // the loop for a missing brace of either kind and the rest is copied unchanged.
        const size_t close = open == std::string_view::npos ? open : text.find('}', open);
        if (close == std::string_view::npos) break;
        out.append(text.substr(pos, open - pos));
        const std::string_view name = text.substr(open + 1, close - open - 1);
        // Back is matched before the action lookup and has a fixed name per device, so it does not
        // depend on the active bindings. A name that is neither Back nor an action is copied with
        // its braces.
        if (name == "Back")
            out += device == InputDevice::Keyboard ? "Esc" : "B";
        else if (auto action = InputActionFromName(name))
            out += ActionBindingNames(*action, device);
        else
            out.append(text.substr(open, close - open + 1));
        pos = close + 1;
    }
    // If the text ends with a placeholder, pos equals text.size() and the tail is empty.
    out.append(text.substr(std::min(pos, text.size())));
    return out;
}

}  // namespace marbo::game
