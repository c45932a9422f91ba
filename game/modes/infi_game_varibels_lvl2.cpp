/*
 * Resets the class-wide sum state at scene start and finds the templates that tiles copy for
 * labels and forks.
 */
#include "game/modes/infi_game_varibels_lvl2.h"

#include "engine/core/game_object.h"

namespace marbo::game {

MARBO_DEFINE_TYPE(InfiGameVaribelsLvl2)

int InfiGameVaribelsLvl2::num1 = 0;
int InfiGameVaribelsLvl2::num2 = 0;
Opration InfiGameVaribelsLvl2::opration = Opration::Jam;
int InfiGameVaribelsLvl2::minRange = kStartRange;
bool InfiGameVaribelsLvl2::isBuldCube = true;
Handle<GameObject> InfiGameVaribelsLvl2::numMesh;
Handle<GameObject> InfiGameVaribelsLvl2::twoWaySample;

void InfiGameVaribelsLvl2::Start() {
    // Statics outlive the scene: without this reset a new run would begin with the last run's
    // raised minRange and, after a loss before a fork was passed, with isBuldCube still false.
    num1 = 0;
    num2 = 0;
    minRange = kStartRange;
    isBuldCube = true;
    numMesh = Handle<GameObject>(GameObject::Find("NewNum"));
    twoWaySample = Handle<GameObject>(GameObject::Find("InfiTowWaySample"));
}

}  // namespace marbo::game
