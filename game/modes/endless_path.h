#pragma once

namespace marbo {
class GameObject;
}

namespace marbo::game {

class InfiGameVaribels;

/// Heights of the endless path: tiles come to rest with their top at kTileRestY.
inline constexpr float kTileRestY = -4.f;

/// Lays the next path tile: a copy of `vars.sample` one unit past `vars.lastP` along −x or −z (drawn at
/// random, each with chance one half) at height `height`, with a copy of `vars.sampleDiamond` on it when
/// `withDiamond`; `vars.lastP` moves to the new tile. With `activate` the copy is switched on (a copy of an
/// active template is on anyway).
marbo::GameObject* LayPathTile(InfiGameVaribels& vars, float height, bool withDiamond, bool activate);

/// Puts a switched-on copy of `vars.sampleDiamond` on `tile`, half a unit above its origin.
void PutDiamondOn(marbo::GameObject& tile, const InfiGameVaribels& vars);

}  // namespace marbo::game
