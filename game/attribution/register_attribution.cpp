/*
 * Enters InstallAttribution in the type registry as a component.
 */
#include "engine/core/registry.h"
#include "game/attribution/install_attribution.h"
#include "game/register_types.h"

namespace marbo::game {

void RegisterAttributionTypes() {
    TypeRegistry::RegisterComponent<InstallAttribution>();
}

}  // namespace marbo::game
