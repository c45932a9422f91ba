/*
 * Collects the strips and gives them their starting colour on creation, then a coroutine begun at
 * scene start recolours one run of them each second. Strips outside a run keep the colour they
 * last had.
 */
#include "game/mechanics/ground_shine_change.h"

#include "engine/core/game_object.h"
#include "game/mechanics/glow_strips.h"

namespace marbo::game {

MARBO_DEFINE_TYPE(groundShineChange)

namespace {
const Vec3 kYellow{250, 150, 0};
const Vec3 kWhite{101, 120, 255};
const Vec3 kGreen{50, 255, 10};
const Vec3 kRunA{255, 0, 164};
const Vec3 kRunB{0, 245, 240};
}  // namespace

void groundShineChange::Awake() {
    shines = GlowObjectsTagged("groundShine");
    // The order decides the result: with `yellow` and `green` both set, each strip is painted
    // yellow, then green, and stays green.
    const std::pair<bool, Vec3> flags[] = {{yellow, kYellow}, {white, kWhite}, {green, kGreen}};
    for (const auto& flag : flags) {
        if (!flag.first) continue;
        for (const Handle<GameObject>& h : shines)
            if (GameObject* o = h.Get()) SetGlow(*o, flag.second);
    }
}

void groundShineChange::Start() {
    StartCoroutine(EverySecond());
}

Coroutine groundShineChange::EverySecond() {
    for (;;) {
        // Painting comes before the wait, so the first run appears at scene start.
        changeLight();
        co_await WaitForSeconds{1.f};
    }
}

void groundShineChange::changeLight() {
    if (shines.empty()) return;
    // Drawn once per call, so the whole run shares one colour.
    const Vec3 colour = DrawFlickerColourB() ? kRunB : kRunA;
    FlickerRun(shines.size(), 0, [&](int i) {
        if (GameObject* o = shines[static_cast<size_t>(i)].Get()) SetGlow(*o, colour);
    });
}

}  // namespace marbo::game
