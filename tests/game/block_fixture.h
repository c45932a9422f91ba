#pragma once
// Pushable blocks and pipe pieces for the block and pipe tests, in the layout the level prefabs use.
//
//   block "Block"            tag "pusher", centre 0.5 above its tile's top; kinematic Rigidbody;
//                            BoxCollider 0.8 × 1 × 0.8; MovableCubeScript (whatIsGround = ground layer)
//     "MoveCheckers"         points 0.6 below the centre: (−1, 0, 0) RightForward, (0, 0, −1) LeftForward,
//                            (0, 0, +1) RightBack, (+1, 0, 0) LeftBack, (0, 0, 0) GroundChecker
//     "Back" "Left" "Front" "Right"   trigger slabs 0.6 wide, 0.25 deep, centred 0.425 out on +z, +x, −z, −x
//                            (the side the block is pushed away from), MovableCubeScriptSides
//
//   piece "Pipe (n)"         tag "MovableLole", 5 above its tile's middle; kinematic Rigidbody; trigger
//                            sphere of radius 0.6 (touches the four neighbours, not the diagonals);
//                            EntegalEnerjiScript, MovableLole; "MoveCheckers" 4.6 below (0.6 under the tile top); a "Body" renderer
//   source                   the same without MovableLole and Rigidbody, isManba
//   end                      static trigger sphere of radius 0.6 with EndCubeNoEneji and a "Sensor" child
#include <string>

#include "engine/core/game_object.h"
#include "engine/physics/physics.h"
#include "engine/render/mesh_renderer.h"
#include "game/mechanics/can_go_in_or_not.h"
#include "game/mechanics/end_cube_no_eneji.h"
#include "game/mechanics/entegal_enerji_script.h"
#include "game/mechanics/movable_cube_script.h"
#include "game/mechanics/movable_cube_script_sides.h"
#include "game/mechanics/movable_lole.h"
#include "game/mechanics/movable_lole_script_sides.h"

namespace marbo::game::testing {

constexpr int kBlockGroundLayer = 8;
constexpr float kBlockProbeDepth = 0.6f;

inline void AddCheckers(GameObject& owner, float below) {
    GameObject* checkers = GameObject::Create("MoveCheckers");
    checkers->transform().SetParent(&owner.transform(), false);
    auto point = [&](const char* name, Vec3 local) {
        GameObject* p = GameObject::Create(name);
        p->transform().SetParent(&checkers->transform(), false);
        p->transform().localPosition = local;
    };
    point("RightForwardChecker", {-1, -below, 0});
    point("LeftForwardChecker", {0, -below, -1});
    point("RightBackChecker", {0, -below, 1});
    point("LeftBackChecker", {1, -below, 0});
    point("GroundChecker", {0, -below, 0});
}

template <class Side>
void AddSides(GameObject& owner, float centreY, float height) {
    struct SidePlace {
        const char* name;
        Vec3 at;
        Vec3 size;
    };
    const SidePlace sides[] = {{"Back", {0, centreY, 0.425f}, {0.6f, height, 0.25f}},
                          {"Left", {0.425f, centreY, 0}, {0.25f, height, 0.6f}},
                          {"Front", {0, centreY, -0.425f}, {0.6f, height, 0.25f}},
                          {"Right", {-0.425f, centreY, 0}, {0.25f, height, 0.6f}}};
    for (const SidePlace& s : sides) {
        GameObject* side = GameObject::Create(s.name);
        side->transform().SetParent(&owner.transform(), false);
        side->transform().localPosition = s.at;
        BoxCollider* box = side->AddComponent<BoxCollider>();
        box->isTrigger = true;
        box->size = s.size;
        side->AddComponent<Side>();
    }
}

inline void AddKinematicBody(GameObject& o) {
    Rigidbody* body = o.AddComponent<Rigidbody>();
    body->isKinematic = true;
    body->useGravity = false;
}

/// A pushable block resting on the tile whose top is at `top` in cell (x, z).
inline GameObject* MakeBlock(int x, int z, float top, bool canJump = false) {
    GameObject* block = GameObject::Create("Block");
    block->tag = "pusher";
    block->transform().localPosition = {float(x), top + 0.5f, float(z)};
    AddKinematicBody(*block);
    block->AddComponent<BoxCollider>()->size = {0.8f, 1.f, 0.8f};
    MovableCubeScript* script = block->AddComponent<MovableCubeScript>();
    script->whatIsGround = 1 << kBlockGroundLayer;
    script->canJump = canJump;
    AddCheckers(*block, kBlockProbeDepth);
    AddSides<MovableCubeScriptSides>(*block, 0.f, 1.f);
    return block;
}

/// A pipe floor tile (top at `top`, 2 thick) tagged "ZaminCheckEmpty" with its flag.
inline GameObject* MakePipeTile(int x, int z, float top, bool empty = true) {
    GameObject* tile = GameObject::Create("PipeTile (" + std::to_string(x) + "," + std::to_string(z) + ")");
    tile->layer = kBlockGroundLayer;
    tile->tag = "ZaminCheckEmpty";
    tile->transform().localPosition = {float(x), top - 1.f, float(z)};
    tile->transform().localScale = {1, 2, 1};
    tile->AddComponent<BoxCollider>();
    tile->AddComponent<CanGoInOrNot>()->isEmpty = empty;
    return tile;
}

/// Where a pipe piece rests over a tile whose top is at `top` (2 thick): 5 above its middle.
inline Vec3 PipeRest(int x, int z, float top) {
    return {float(x), top - 1.f + MovableLole::kRestAboveTile, float(z)};
}

inline EntegalEnerjiScript* AddEnergy(GameObject& o, bool source) {
    o.tag = "MovableLole";
    SphereCollider* sphere = o.AddComponent<SphereCollider>();
    sphere->isTrigger = true;
    sphere->radius = 0.6f;
    EntegalEnerjiScript* energy = o.AddComponent<EntegalEnerjiScript>();
    energy->isManba = source;
    energy->materialE = Material::Create("PipeOn", {1, 1, 0, 1});
    energy->materialNE = Material::Create("PipeOff", {0.2f, 0.2f, 0.2f, 1});
    GameObject* body = GameObject::Create("Body");
    body->transform().SetParent(&o.transform(), false);
    body->AddComponent<MeshRenderer>();
    energy->loleHa = {body};
    return energy;
}

/// A pushable pipe piece over the tile (x, z) whose top is at `top`.
inline GameObject* MakePipePiece(const std::string& name, int x, int z, float top) {
    GameObject* piece = GameObject::Create(name);
    piece->transform().localPosition = PipeRest(x, z, top);
    AddKinematicBody(*piece);
    AddEnergy(*piece, false);
    piece->AddComponent<MovableLole>()->whatIsGround = 1 << kBlockGroundLayer;
    AddCheckers(*piece, MovableLole::kRestAboveTile - 1.f + kBlockProbeDepth);
    AddSides<MovableLoleScriptSides>(*piece, -4.5f, 1.5f);
    return piece;
}

/// The energy source over the tile (x, z).
inline GameObject* MakePipeSource(int x, int z, float top) {
    GameObject* source = GameObject::Create("Source");
    source->transform().localPosition = PipeRest(x, z, top);
    AddEnergy(*source, true);
    return source;
}

/// The energy end over the tile (x, z), with its sensor child "Sensor".
inline GameObject* MakePipeEnd(int x, int z, float top) {
    GameObject* end = GameObject::Create("End");
    end->transform().localPosition = PipeRest(x, z, top);
    SphereCollider* sphere = end->AddComponent<SphereCollider>();
    sphere->isTrigger = true;
    sphere->radius = 0.6f;
    EndCubeNoEneji* script = end->AddComponent<EndCubeNoEneji>();
    GameObject* sensor = GameObject::Create("Sensor");
    sensor->transform().SetParent(&end->transform(), false);
    script->EndCubeSensor = sensor;
    script->materialE = Material::Create("EndOn");
    script->materialNE = Material::Create("EndOff");
    GameObject* body = GameObject::Create("Body");
    body->transform().SetParent(&end->transform(), false);
    body->AddComponent<MeshRenderer>();
    script->loleHa = {body};
    return end;
}

}  // namespace marbo::game::testing
