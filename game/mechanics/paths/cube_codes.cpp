/*
 * Each cube registers with its checker at start, then reports the player's first landing to it. A
 * red cube reports only the player's leaving, which resets the path.
 */
#include "game/mechanics/paths/cube_codes.h"

#include "engine/core/game_object.h"

namespace marbo::game {

MARBO_DEFINE_TYPE(CubeCodes)

namespace {
bool IsPlayer(const Collision& c) {
    return c.gameObject && c.gameObject->name == "Player";
}
}  // namespace

void CubeCodes::Start() {
    thisMat = GetComponent<MeshRenderer>();
    if (IScriptWayGreen* checker = cubeChecker.Get()) checker->AddCubeToList(this);
}

void CubeCodes::OnCollisionEnter(const Collision& collision) {
    // Enter() comes before the isGreen test, so the contact is tracked on a green cube too, to
    // match Leave() on exit.
    if (!IsPlayer(collision) || !m_player.Enter() || isGreen) return;
    MeshRenderer* look = thisMat.Get();
    if (red) {
        if (look && redMat) look->SetSharedMaterial(redMat);
        return;
    }
    if (look && greenMat) look->SetSharedMaterial(greenMat);
    if (IScriptWayGreen* checker = cubeChecker.Get()) checker->AddNumOfActiveCube();
    // Blocks a second count until DisabelAll() clears it.
    isGreen = true;
}

void CubeCodes::OnCollisionExit(const Collision& collision) {
    if (!IsPlayer(collision)) return;
    StartCoroutine(m_player.Leave([this] {
        if (IScriptWayGreen* checker = cubeChecker.Get(); checker && red) checker->DisabelAll();
    }));
}

}  // namespace marbo::game
