/*
 * Picks a random duration and height, then leaves the movement to a single tween.
 */
#include "game/mechanics/wifes_fly.h"

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/tween/tweens.h"

namespace marbo::game {

MARBO_DEFINE_TYPE(WifesFly)

void WifesFly::Start() {
    RandomTime = Random::Range(100, 175);
    // The upper bound is excluded, so the rise is 12 to 15; 15 units over 100 seconds averages
    // 0.15 units per second.
    const int rise = Random::Range(12, 16);
    Tweens::DoMoveY(transform(), transform().position().y + static_cast<float>(rise),
                    static_cast<float>(RandomTime));
}

}  // namespace marbo::game
