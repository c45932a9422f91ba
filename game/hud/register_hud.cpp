/*
 * Adds the HUD's components to the engine's type registry through a single function. Each call
 * names its type only as a template argument, which is why the component headers are all included
 * here. A component added to the HUD needs both its include and its own call in this list.
 */
#include "engine/core/registry.h"
#include "game/hud/buttoms_code.h"
#include "game/hud/diamond_count_monitor.h"
#include "game/hud/hint_menu.h"
#include "game/hud/message_manager.h"
#include "game/hud/move_state_monitor.h"
#include "game/hud/number_monitor.h"
#include "game/hud/player_control.h"
#include "game/hud/puse_menu.h"
#include "game/hud/skip_level_button.h"
#include "game/hud/timer.h"
#include "game/register_types.h"

namespace marbo::game {

void RegisterHudTypes() {
    TypeRegistry::RegisterComponent<buttomsCode>();
    TypeRegistry::RegisterComponent<PuseMenu>();
    TypeRegistry::RegisterComponent<MoveStateMonitor>();
    TypeRegistry::RegisterComponent<DiamondCountMonitor>();
    TypeRegistry::RegisterComponent<HintMenu>();
    TypeRegistry::RegisterComponent<SkipLevelButton>();
    TypeRegistry::RegisterComponent<MessageManager>();
    TypeRegistry::RegisterComponent<Timer>();
    TypeRegistry::RegisterComponent<NumberMonitor>();
    TypeRegistry::RegisterComponent<PlayerControl>();
}

}  // namespace marbo::game
