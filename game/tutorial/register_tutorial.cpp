/*
 * Makes the tutorial's four component classes known to the type registry, one call per class; a
 * component added to this group needs its own call here.
 */
#include "engine/core/registry.h"
#include "game/register_types.h"
#include "game/tutorial/enable_help_lvl1.h"
#include "game/tutorial/help_lvl1.h"
#include "game/tutorial/sensor_big_light_lvl1.h"
#include "game/tutorial/toturial_menu.h"

namespace marbo::game {

void RegisterTutorialTypes() {
    TypeRegistry::RegisterComponent<helpLvl1>();
    TypeRegistry::RegisterComponent<EnableHelpLvl1>();
    TypeRegistry::RegisterComponent<SensorBigLightLvl1>();
    TypeRegistry::RegisterComponent<ToturialMenu>();
}

}  // namespace marbo::game
