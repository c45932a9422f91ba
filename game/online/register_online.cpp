#include "game/register_types.h"

#include "engine/core/registry.h"

namespace marbo::game {

void RegisterOnlineTypes() {
    // This folder's types: one TypeRegistry::RegisterComponent<T>() or RegisterAsset<T>() line each.
}

}  // namespace marbo::game
