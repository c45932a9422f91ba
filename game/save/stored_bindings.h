#pragma once
#include "engine/input/bindings.h"

namespace marbo::game {

/// Puts the stored bindings in force, or the defaults when none are stored. A stored text that cannot be
/// read whole falls back as Bindings::Parse says, with a warning naming each problem; it is then stored
/// again as read, so the warning is not repeated at every start.
void LoadStoredBindings();
/// Puts `bindings` in force and stores them.
void StoreBindings(const marbo::Bindings& bindings);

}  // namespace marbo::game
