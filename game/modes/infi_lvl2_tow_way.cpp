/*
 * Turns the finished sum into a choice between two branches. Start reads the sum once, labels both
 * branches and moves the shared lastP to the true branch's end, so tiles laid later continue from
 * the right answer only. FixedUpdate lifts the whole fork to path height, and OnTriggerExit lets
 * the path grow again, lays the next stretch and clears the wrong branch. Both numbers and the
 * operation must therefore be drawn before Start runs.
 */
#include "game/modes/infi_lvl2_tow_way.h"

#include <string>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/time/time.h"
#include "game/modes/endless_path.h"
#include "game/modes/infi_game_varibels.h"
#include "game/modes/infi_game_varibels_lvl2.h"
#include "game/modes/infin_2_cube_code.h"

namespace marbo::game {

MARBO_DEFINE_TYPE(InfiLvl2TowWay)

using V2 = InfiGameVaribelsLvl2;

namespace {

void Label(const Handle<TextLvlInfi2>& label, int value) {
    if (TextLvlInfi2* l = label.Get()) {
        // The text goes in before the label is switched on, because the label's Start copies it
        // into the mesh once.
        l->text = std::to_string(value);
        l->SetEnabled(true);
    }
}

}  // namespace

Transform& InfiLvl2TowWay::Fork() const {
    Transform* parent = transform().parent();
    return parent ? *parent : transform();
}

int InfiLvl2TowWay::WrongValue(int result) {
    const int length = static_cast<int>(std::to_string(result).size());
    int offset = 0;
    // A draw of d = 0 would repeat the right answer, so it is drawn again. For 347 the length is 3
    // and k is 0 or 1; k = 1 with d = -4 gives an offset of -40 and the wrong answer 307.
    while (offset == 0) {
        // k in 0 .. length − 2; a text of one or two characters leaves only 0.
        const int k = Random::Range(0, length > 2 ? length - 1 : 1);
        int p = 1;
        for (int i = 0; i < k; ++i) p *= 10;
        const int d = Random::Range(-5, 5);
        offset = d * p;
    }
    return result + offset;
}

void InfiLvl2TowWay::CreateRandomTrueWay() {
    const int result = ApplyOpration(V2::num1, V2::opration, V2::num2);
    trueWayNum = Random::Range(1, 3);
    Label(trueWayNum == 1 ? textMeshWay1 : textMeshWay2, result);
    Label(trueWayNum == 1 ? textMeshWay2 : textMeshWay1, WrongValue(result));
    if (!InfiGameVaribels::Instance) return;
    Vec3& lastP = InfiGameVaribels::Instance->lastP;
    // Only the true branch's axis moves: from x = 10, branch 1 ends at x = 7 with z unchanged. The
    // height becomes the one tiles are laid at, not the fork's.
    lastP = trueWayNum == 1 ? Vec3(lastP.x - kBranchLength, Infin_2_CubeCode::kLayY, lastP.z)
                            : Vec3(lastP.x, Infin_2_CubeCode::kLayY, lastP.z - kBranchLength);
}

void InfiLvl2TowWay::Start() {
    fly = true;
    trueWayNum = 0;
    CreateRandomTrueWay();
}

void InfiLvl2TowWay::FixedUpdate() {
    if (!fly || !InfiGameVaribels::Instance) return;
    const Vec3 own = transform().position();
    Transform& fork = Fork();
    if (own.y <= kTileRestY) {
        fork.SetPosition(fork.position() + Vec3(0, InfiGameVaribels::Instance->speed * Time::fixedDeltaTime(), 0));
    } else {
        // The last rising step can overshoot, so the next one sets the exact path height. The
        // entrance's x and z can stand in for the fork's because the two share them.
        fork.SetPosition(Vec3(own.x, kTileRestY, own.z));
        fly = false;
    }
}

void InfiLvl2TowWay::OnTriggerExit(GameObject&) {
    InfiGameVaribels* vars = InfiGameVaribels::Instance;
    if (!vars) return;
    vars->speed += kSpeedUp;
    V2::isBuldCube = true;
    for (int i = 0; i < kTilesBeforeDiamond; ++i) LayPathTile(*vars, Infin_2_CubeCode::kLayY, false, true);
    LayPathTile(*vars, Infin_2_CubeCode::kLayY, true, true);
    for (int i = 0; i < kTilesAfterDiamond; ++i) LayPathTile(*vars, Infin_2_CubeCode::kLayY, false, true);
    if (GameObject* wrong = (trueWayNum == 1 ? way2 : way1).Get()) GameObject::Destroy(wrong);
    // The delay keeps the true branch under the cube while it crosses.
    GameObject::Destroy(&Fork().gameObject(), kRemoveDelay);
}

}  // namespace marbo::game
