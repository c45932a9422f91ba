#pragma once
#include "engine/core/math.h"

namespace marbo {
class GameObject;
}

namespace marbo::game {

/// Sets `body` down at the world position `position`, as portals and jump points do: a hop or bump of the
/// cube still running is dropped (its tween would pull the cube back onto its old path in the next frame),
/// and the body's fall speed is cleared, so the cube's hop rules carry on from the new place.
void PlaceBody(marbo::GameObject& body, const marbo::Vec3& position);

}  // namespace marbo::game
