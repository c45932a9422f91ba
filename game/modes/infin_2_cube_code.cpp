/*
 * Advances the fork run one tile at a time, driven by the cube leaving a tile. OnTriggerExit
 * scores, raises the shared recortMod and, by its value, places a fork or shows a part of the sum;
 * then it lays a tile at the path's end if isBuldCube allows and lets its own tile fall. PlaceFork
 * clears isBuldCube, and InfiLvl2TowWay sets it again once the fork is passed.
 */
#include "game/modes/infin_2_cube_code.h"

#include <string>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/time/time.h"
#include "game/modes/endless_path.h"
#include "game/modes/infi_game_varibels.h"
#include "game/modes/infi_game_varibels_lvl2.h"
#include "game/modes/infi_lvl2_tow_way.h"
#include "game/modes/text_lvl_infi2.h"

namespace marbo::game {

MARBO_DEFINE_TYPE(Infin_2_CubeCode)

using V2 = InfiGameVaribelsLvl2;

void Infin_2_CubeCode::Start() {
    fly = true;
    thsRigidbody = Handle<Rigidbody>(GetComponent<Rigidbody>());
}

void Infin_2_CubeCode::FixedUpdate() {
    if (!fly || !InfiGameVaribels::Instance) return;
    Vec3 p = transform().position();
    if (p.y <= kTileRestY) {
        p.y += InfiGameVaribels::Instance->speed * Time::fixedDeltaTime();
    } else {
        // A rising step can pass the rest height, so the tile is set exactly on it to sit level
        // with its neighbours.
        p.y = kTileRestY;
        fly = false;
    }
    transform().SetPosition(p);
}

void Infin_2_CubeCode::ShowLabel(const std::string& text) {
    const GameObject* original = V2::numMesh.Get();
    if (!original || !InfiGameVaribels::Instance) return;
    const Vec3 end = InfiGameVaribels::Instance->lastP;
    GameObject* label = GameObject::Instantiate(*original, Vec3(end.x, kLabelY, end.z), original->transform().rotation());
    if (TextLvlInfi2* behaviour = label->GetComponent<TextLvlInfi2>()) {
        behaviour->text = text;
        behaviour->SetEnabled(true);
    }
}

void Infin_2_CubeCode::PlaceFork() {
    // Dereferenced unchecked: OnTriggerExit has already made sure that Instance is set.
    InfiGameVaribels& vars = *InfiGameVaribels::Instance;
    vars.recortMod = 0;
    const GameObject* original = V2::twoWaySample.Get();
    if (!original) return;
    const Vec3 at(vars.lastP.x - 1, -6.f, vars.lastP.z);
    GameObject* fork = GameObject::Instantiate(*original, at, original->transform().rotation());
    if (InfiLvl2TowWay* way = fork->GetComponentInChildren<InfiLvl2TowWay>(true)) way->SetEnabled(true);
    vars.lastP = fork->transform().position();
    V2::isBuldCube = false;
}

void Infin_2_CubeCode::ShowSumPart(int recortMod) {
    if (recortMod == kFirstNumberAt) {
        // The upper bound is excluded. The first cycle draws 10 to 19 and raises minRange to 20,
        // so a second number to add or subtract then falls in 20 to 39.
        V2::num1 = Random::Range(V2::minRange, 2 * V2::minRange);
        V2::minRange += V2::kRangeStep;
        ShowLabel(std::to_string(V2::num1));
    } else if (recortMod == kSignAt) {
        // Yields 0 to 3, one value for each enumerator, so adding an operation means raising this
        // bound.
        V2::opration = static_cast<Opration>(Random::Range(0, 4));
        ShowLabel(std::string(OprationSign(V2::opration)));
    } else if (recortMod == kSecondNumberAt) {
        const bool small = V2::opration == Opration::Zarb || V2::opration == Opration::Taghsim;
        // Multiplying and dividing use 2 to 9, so a drawn divisor is never zero; minRange still
        // grows afterwards.
        V2::num2 = small ? Random::Range(2, 10) : Random::Range(V2::minRange, 2 * V2::minRange);
        V2::minRange += V2::kRangeStep;
        ShowLabel(std::to_string(V2::num2));
    }
}

void Infin_2_CubeCode::OnTriggerExit(GameObject& other) {
    if (other.name != "Player" || !InfiGameVaribels::Instance) return;
    InfiGameVaribels& vars = *InfiGameVaribels::Instance;
    vars.SetRecord(vars.record + 1);
    ++vars.recortMod;
    // The 60th tile makes recortMod 60, above 59. PlaceFork returns it to 0, so ShowSumPart
    // matches no step and the next tile left counts as 1.
    if (vars.recortMod > kTilesPerFork) PlaceFork();
    ShowSumPart(vars.recortMod);
    if (V2::isBuldCube) LayPathTile(vars, kLayY, false, false);

    // While fly is set, FixedUpdate keeps writing the position and would work against the fall.
    fly = false;
    StartCoroutine(Fall());
    GameObject::Destroy(&gameObject(), kRemoveDelay);
}

Coroutine Infin_2_CubeCode::Fall() {
    co_await WaitForSeconds{kFallDelay};
    if (Rigidbody* body = thsRigidbody.Get()) body->isKinematic = false;
}

}  // namespace marbo::game
