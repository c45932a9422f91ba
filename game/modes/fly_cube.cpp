/*
 * Lifts the block each frame until it passes the rest height, then snaps it there and clears fly
 * to end the motion.
 */
#include "game/modes/fly_cube.h"

#include "engine/core/game_object.h"
#include "engine/time/time.h"
#include "game/modes/endless_path.h"

namespace marbo::game {

MARBO_DEFINE_TYPE(flyCube)

void flyCube::Update() {
    if (!fly) return;
    Vec3 p = transform().position();
    if (p.y <= kTileRestY) {
        // This step may overshoot; the next frame corrects it.
        p.y += speed * Time::deltaTime();
    } else {
        p.y = kTileRestY;
        fly = false;
    }
    transform().SetPosition(p);
}

}  // namespace marbo::game
