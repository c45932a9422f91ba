/*
 * Applies the stored quality, then text scale, then control bindings; the last step may also
 * rewrite the stored controls.
 */
#include "game/game_setup.h"
#include "game/menus/setting.h"
#include "game/save/stored_bindings.h"

namespace marbo::game {

void ApplySavedSettings() {
    Setting::ApplyStoredQuality();
    Setting::ApplyStoredTextScale();
    LoadStoredBindings();
}

}  // namespace marbo::game
