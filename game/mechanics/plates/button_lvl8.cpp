/*
 * Looks the tiles up once at the start and rewrites their counts on each player contact; repeats
 * write the same values, so contacts need no settling here.
 */
#include "game/mechanics/plates/button_lvl8.h"

#include "engine/core/game_object.h"

namespace marbo::game {

MARBO_DEFINE_TYPE(Buttonlvl8)

void Buttonlvl8::Start() {
    PlateBase::Start();
    for (size_t i = 0; i < kTileNames.size(); ++i) {
        GameObject* tile = GameObject::Find(kTileNames[i]);
        CubeNoTrap[i] = tile ? tile->GetComponent<game::CubeNoTrap>() : nullptr;
    }
}

void Buttonlvl8::EnterCube() {
    SetLook(true);
    SetControlled(true);
}

void Buttonlvl8::OnCollisionEnter(const Collision& collision) {
    if (!IsPlayer(collision.gameObject)) return;
    EnterCube();
    // The index pairs names with counts: "CubeNoTrap (26)" at index 2 gets 1. A tile that was not
    // found is skipped.
    for (size_t i = 0; i < CubeNoTrap.size(); ++i)
        if (game::CubeNoTrap* safe = CubeNoTrap[i].Get()) safe->numberTraps = kNewCounts[i];
}

}  // namespace marbo::game
