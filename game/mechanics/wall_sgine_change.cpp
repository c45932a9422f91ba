/*
 * Collects the tagged strips once, then an endless coroutine recolours one run of them per second.
 * Objects tagged after Start are not picked up.
 */
#include "game/mechanics/wall_sgine_change.h"

#include "engine/core/game_object.h"
#include "game/mechanics/glow_strips.h"

namespace marbo::game {

MARBO_DEFINE_TYPE(wallSgineChange)

namespace {
const Vec3 kRunA{255, 202, 0};
const Vec3 kRunB{0, 60, 225};
}  // namespace

void wallSgineChange::Start() {
    shines = GlowObjectsTagged("wallShine");
    StartCoroutine(EverySecond());
}

Coroutine wallSgineChange::EverySecond() {
    for (;;) {
        // Changing before waiting gives the first colour at once instead of a second later.
        changeLight();
        co_await WaitForSeconds{1.f};
    }
}

void wallSgineChange::changeLight() {
    if (shines.empty()) return;
    // Drawn once per call, outside the callback, so the whole run shares one colour.
    const Vec3 colour = DrawFlickerColourB() ? kRunB : kRunA;
    FlickerRun(shines.size(), 0, [&](int i) {
        if (GameObject* o = shines[static_cast<size_t>(i)].Get()) SetGlow(*o, colour);
    });
}

}  // namespace marbo::game
