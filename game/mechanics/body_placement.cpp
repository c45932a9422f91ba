#include "game/mechanics/body_placement.h"

#include "engine/core/game_object.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/trail_renderer.h"
#include "engine/tween/tweens.h"
#include "game/cube/player_jump_dotween.h"

namespace marbo::game {

void PlaceBody(GameObject& body, const Vec3& position) {
    Tweens::Kill(body.transform());
    // A bump waits a moment before its hop back; that hop would start from the old place.
    if (PlayerJumpDotween* jump = body.GetComponent<PlayerJumpDotween>()) jump->StopAllCoroutines();
    body.transform().SetPosition(position);
    // The trail would otherwise draw a streak across the board to the new place.
    if (TrailRenderer* trail = body.GetComponentInChildren<TrailRenderer>()) trail->Clear();
    if (Rigidbody* rb = body.GetComponent<Rigidbody>(); rb && !rb->isKinematic)
        rb->SetVelocity(Vec3(0, 0, 0));
}

}  // namespace marbo::game
