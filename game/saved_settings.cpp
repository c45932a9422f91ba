#include "game/game_setup.h"

#include "game/menus/setting.h"

namespace marbo::game {

void ApplySavedSettings() {
    Setting::ApplyStoredQuality();
    Setting::ApplyStoredTextScale();
}

}  // namespace marbo::game
