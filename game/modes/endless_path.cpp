/*
 * Extends the endless path one tile at a time, using the shared state's lastP as the path's end.
 * Each tile is placed relative to lastP, which then moves to it, so consecutive calls chain.
 */
#include "game/modes/endless_path.h"

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "game/modes/infi_game_varibels.h"

namespace marbo::game {

GameObject* LayPathTile(InfiGameVaribels& vars, float height, bool withDiamond, bool activate) {
    const GameObject* sample = vars.sample.Get();
    // Without a template lastP stays put and the caller gets nullptr.
    if (!sample) return nullptr;
    GameObject* tile = GameObject::Instantiate(*sample);
    const bool alongX = Random::Range(1, 3) == 1;
    // Only x and z come from lastP: from (4, -4, 7) at height -6 the tile lands at (3, -6, 7) or
    // (4, -6, 6).
    const Vec3 position = alongX ? Vec3(vars.lastP.x - 1, height, vars.lastP.z)
                                 : Vec3(vars.lastP.x, height, vars.lastP.z - 1);
    tile->transform().SetPosition(position);
    if (withDiamond) PutDiamondOn(*tile, vars);
    vars.lastP = position;
    if (activate) tile->SetActive(true);
    return tile;
}

void PutDiamondOn(GameObject& tile, const InfiGameVaribels& vars) {
    const GameObject* sample = vars.sampleDiamond.Get();
    if (!sample) return;
    GameObject* gem = GameObject::Instantiate(*sample, &tile.transform());
    // The offset is local to the tile, so the gem rides along as the tile rises.
    gem->transform().localPosition = Vec3(0, 0.5f, 0);
    gem->SetActive(true);
}

}  // namespace marbo::game
