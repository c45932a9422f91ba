#include "game/register_types.h"

#include "engine/core/registry.h"
#include "game/mechanics/background_music.h"
#include "game/mechanics/diamond.h"
#include "game/mechanics/end_sakoo.h"

namespace marbo::game {

void RegisterMechanicsTypes() {
    TypeRegistry::RegisterComponent<EndSakoo>();
    TypeRegistry::RegisterComponent<BackgroundMusic>();
    TypeRegistry::RegisterComponent<diamond>();
}

}  // namespace marbo::game
