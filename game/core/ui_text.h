#pragma once
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/handle.h"

namespace marbo::game {

/// Writes `text` into the text widget on `target`: the first of its components that declares a "SetText"
/// operation, or else a string field "text". False when the object is gone or carries no such component.
bool SetUiText(const marbo::Handle<marbo::GameObject>& target, const std::string& text);

/// Shows or hides the object behind `target`; nothing when it is gone.
void SetObjectActive(const marbo::Handle<marbo::GameObject>& target, bool active);

}  // namespace marbo::game
