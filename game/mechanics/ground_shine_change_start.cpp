/*
 * Finds the strips at scene start and recolours one run each second, choosing between overlapping
 * pairs and a single colour.
 */
#include "game/mechanics/ground_shine_change_start.h"

#include "engine/core/game_object.h"
#include "game/mechanics/glow_strips.h"

namespace marbo::game {

MARBO_DEFINE_TYPE(groundShineChangeStart)

namespace {
const Vec3 kPairFirst{186, 255, 0};
const Vec3 kPairSecond{255, 0, 0};
const Vec3 kRunB{0, 245, 240};
}  // namespace

void groundShineChangeStart::Start() {
    shines = GlowObjectsTagged("groundShine");
    StartCoroutine(EverySecond());
}

Coroutine groundShineChangeStart::EverySecond() {
    for (;;) {
        changeLight();
        co_await WaitForSeconds{1.f};
    }
}

void groundShineChangeStart::changeLight() {
    if (shines.empty()) return;
    auto glow = [this](size_t i, const Vec3& c) {
        if (GameObject* o = shines[i].Get()) SetGlow(*o, c);
    };
    if (DrawFlickerColourB()) {
        FlickerRun(shines.size(), 0, [&](int i) { glow(static_cast<size_t>(i), kRunB); });
        return;
    }
    // Each step repaints the previous step's red strip lime: a run over i = 2 to 4 leaves strips
    // 2, 3 and 4 lime and only 5 red. The offset of 1 keeps i + 1 inside the list, so a lone strip
    // gets no pair.
    FlickerRun(shines.size(), 1, [&](int i) {
        glow(static_cast<size_t>(i), kPairFirst);
        glow(static_cast<size_t>(i) + 1, kPairSecond);
    });
}

}  // namespace marbo::game
