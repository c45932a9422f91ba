/*
 * Registers the save upgrade and the first-run step as components; FirstRun reaches the upgrade
 * through a handle.
 */
#include "game/register_types.h"

#include "engine/core/registry.h"
#include "game/startup/first_run.h"
#include "game/startup/update_initializer.h"

namespace marbo::game {

void RegisterStartupTypes() {
    TypeRegistry::RegisterComponent<UpdateInitializer>();
    TypeRegistry::RegisterComponent<FirstRun>();
}

}  // namespace marbo::game
