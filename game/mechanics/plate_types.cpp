/*
 * Adds the component types of plates, path checkers, the sliding block and the revealed tile to
 * the type registry, with one call per type and no state of its own.
 */
#include "game/mechanics/plate_types.h"

#include "engine/core/registry.h"
#include "game/mechanics/paths/cube_checker_lvl16.h"
#include "game/mechanics/paths/cube_checker_lvl29.h"
#include "game/mechanics/paths/cube_codes.h"
#include "game/mechanics/paths/way_cube_checker_lvl17.h"
#include "game/mechanics/paths/way_cube_checker_lvl19.h"
#include "game/mechanics/paths/way_cube_cheker1_lvl20.h"
#include "game/mechanics/plates/button_lvl22.h"
#include "game/mechanics/plates/button_lvl8.h"
#include "game/mechanics/plates/button_lvl9.h"
#include "game/mechanics/plates/buttom_ground.h"
#include "game/mechanics/plates/buttom_lvl4.h"
#include "game/mechanics/plates/buttom_lvl7.h"
#include "game/mechanics/plates/buttom_lvl8.h"
#include "game/mechanics/plates/buttom_small_lvl3.h"
#include "game/mechanics/plates/change_buttom1_lvl4.h"
#include "game/mechanics/plates/cube_no_center_button_top.h"
#include "game/mechanics/plates/unvisible_buttom_lvl3.h"
#include "game/mechanics/slider/laghzesh.h"
#include "game/mechanics/slider/slider_cube_lvl7.h"
#include "game/mechanics/tiles/lvl19.h"

namespace marbo::game {

// The list is kept by hand: a new component of this group needs its include above and a line here.
// IScriptWayGreen has no line because it is abstract; its concrete checkers are registered
// instead.
void RegisterPlateTypes() {
    TypeRegistry::RegisterComponent<cubeNoCenterButtonTop>();
    TypeRegistry::RegisterComponent<buttomLvl7>();
    TypeRegistry::RegisterComponent<buttomLvl8>();
    // A different type from buttomLvl8 in the line above, with its own header; the two names
    // differ by little, so check the spelling when editing.
    TypeRegistry::RegisterComponent<Buttonlvl8>();
    TypeRegistry::RegisterComponent<ButtonLvl9>();
    TypeRegistry::RegisterComponent<buttonlvl22>();
    TypeRegistry::RegisterComponent<buttomGround>();
    TypeRegistry::RegisterComponent<buttomSmallLvl3>();
    TypeRegistry::RegisterComponent<unvisibleButtomLvl3>();
    TypeRegistry::RegisterComponent<buttomlvl4>();
    TypeRegistry::RegisterComponent<changeButtom1lvl4>();
    // Cubes hold their checker through an IScriptWayGreen handle, so they do not depend on which
    // of the checkers below a path uses.
    TypeRegistry::RegisterComponent<CubeCodes>();
    TypeRegistry::RegisterComponent<WayCubeChecker_lvl17>();
    TypeRegistry::RegisterComponent<WayCubeChecker_lvl19>();
    TypeRegistry::RegisterComponent<CubeCheckerlvl29>();
    TypeRegistry::RegisterComponent<CubeCheckerlvl16>();
    TypeRegistry::RegisterComponent<WayCubeCheker1_lvl20>();
    TypeRegistry::RegisterComponent<SliderCube_lvl7>();
    TypeRegistry::RegisterComponent<Laghzesh>();
    // This is the tile type from tiles/lvl19.h, not the path checker WayCubeChecker_lvl19.
    TypeRegistry::RegisterComponent<lvl19>();
}

}  // namespace marbo::game
