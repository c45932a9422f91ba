#pragma once
#include <string>
#include <string_view>

#include "engine/input/bindings.h"

namespace marbo::game {

/// What the screen calls a key or pad button: letters and digits as printed on the key, arrows as arrows,
/// Space and Enter in the current language, pad buttons by the names printed on common pads (A, B, X, Y,
/// LB, RB...).
std::string BindingName(marbo::Binding binding);
/// The action's bindings of one device as the screen shows them, "E / ↑"; "-" when it has none.
std::string ActionBindingNames(marbo::InputAction action, marbo::InputDevice device);
/// `text` with every `{Action}` (an InputActionName) replaced by that action's bindings of `device` and
/// `{Back}` by the back key (Esc) or button (B).
std::string FillBindingNames(std::string_view text, marbo::InputDevice device);

}  // namespace marbo::game
