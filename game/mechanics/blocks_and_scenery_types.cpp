/*
 * Lists the block, pipe, energy and scenery components for the engine's type registry. All the
 * work is in one function, which makes one RegisterComponent call per class and keeps no state of
 * its own. Unlike the level types, this group has no assets.
 */
#include "game/mechanics/blocks_and_scenery_types.h"

#include "engine/core/registry.h"
#include "game/mechanics/change_menu_shine_color.h"
#include "game/mechanics/end_cube_no_eneji.h"
#include "game/mechanics/entegal_enerji_script.h"
#include "game/mechanics/gooy_script.h"
#include "game/mechanics/ground_shine_change.h"
#include "game/mechanics/ground_shine_change_start.h"
#include "game/mechanics/light_of_each_lvl.h"
#include "game/mechanics/movable_cube_script.h"
#include "game/mechanics/movable_cube_script_sides.h"
#include "game/mechanics/movable_lole.h"
#include "game/mechanics/movable_lole_script_sides.h"
#include "game/mechanics/move_adam.h"
#include "game/mechanics/rotate.h"
#include "game/mechanics/shetab_sang_back.h"
#include "game/mechanics/plates/button_light_lvl28.h"
#include "game/mechanics/shine_pow.h"
#include "game/mechanics/target_frame.h"
#include "game/mechanics/wall_sgine_change.h"

namespace marbo::game {

// Including a header registers nothing by itself: a component added to this group needs both its
// include above and a call here.
void RegisterBlocksAndSceneryTypes() {
    TypeRegistry::RegisterComponent<MovableCubeScript>();
    TypeRegistry::RegisterComponent<MovableCubeScriptSides>();
    TypeRegistry::RegisterComponent<MovableLole>();
    TypeRegistry::RegisterComponent<MovableLoleScriptSides>();
    TypeRegistry::RegisterComponent<EntegalEnerjiScript>();
    TypeRegistry::RegisterComponent<EndCubeNoEneji>();
    // The template argument is the class name exactly as declared, so the lower-case initials and
    // unusual spellings in this list have to match the headers.
    TypeRegistry::RegisterComponent<buttonLightLvl28>();
    TypeRegistry::RegisterComponent<ChangeMenuShineColor>();
    TypeRegistry::RegisterComponent<GooyScript>();
    TypeRegistry::RegisterComponent<groundShineChange>();
    TypeRegistry::RegisterComponent<groundShineChangeStart>();
    TypeRegistry::RegisterComponent<LightOfEachLvl>();
    TypeRegistry::RegisterComponent<moveAdam>();
    TypeRegistry::RegisterComponent<Rotate>();
    TypeRegistry::RegisterComponent<ShetabSangBack>();
    TypeRegistry::RegisterComponent<ShinePow>();
    TypeRegistry::RegisterComponent<TargetFrame>();
    TypeRegistry::RegisterComponent<wallSgineChange>();
}

}  // namespace marbo::game
