/*
 * Enters the save folder's components in the type registry, one call for each class. A component
 * added to this folder needs both its include and its own line in RegisterSaveTypes to be
 * registered with the others.
 */
#include "game/register_types.h"

#include "engine/core/registry.h"
#include "game/save/convert_menu.h"
#include "game/save/diamond_monitor.h"
#include "game/save/energy_monitor.h"
#include "game/save/extra_diamond_content.h"
#include "game/save/periodic_energy_bonus.h"
#include "game/save/resource_manager.h"

namespace marbo::game {

void RegisterSaveTypes() {
    TypeRegistry::RegisterComponent<ResourceManager>();
    TypeRegistry::RegisterComponent<PeriodicEnergyBonus>();
    TypeRegistry::RegisterComponent<EnergyMonitor>();
    TypeRegistry::RegisterComponent<DiamondMonitor>();
    TypeRegistry::RegisterComponent<ConvertMenu>();
    TypeRegistry::RegisterComponent<ExtraDiamondContent>();
}

}  // namespace marbo::game
