/*
 * A coroutine repeats the steps and a tween carries out each one; holding and letting go stop and
 * restart that coroutine.
 */
#include "game/mechanics/gooy_script.h"

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/tween/tweens.h"

namespace marbo::game {

MARBO_DEFINE_TYPE(GooyScript)

void GooyScript::Start() {
    m_started = true;
    if (!m_held) m_drift = StartCoroutine(Drift(true));
}

void GooyScript::SetHeld(bool held) {
    if (held == m_held) return;
    m_held = held;
    // Before the scene start only the flag is recorded; `Start` reads it and begins no drift for
    // an object already held.
    if (!m_started) return;
    if (held) {
        // Both stops are needed: ending the coroutine prevents further steps, but a tween already
        // under way would carry on to its end point.
        StopCoroutine(m_drift);
        Tweens::Kill(transform());
    } else {
        m_drift = StartCoroutine(Drift(false));
    }
}

Coroutine GooyScript::Drift(bool afterStartDelay) {
    if (afterStartDelay) co_await WaitForSeconds{Random::Range(0.1f, 3.f)};
    for (;;) {
        FlyUp();
        co_await WaitForSeconds{kStepSeconds};
    }
}

void GooyScript::FlyUp() {
    const Vec3 p = transform().position();
    const float u = Random::Range(-0.2f, 0.2f);
    const float v = Random::Range(0.2f, 0.7f);
    const float w = Random::Range(-0.2f, 0.2f);
    // The tween lasts as long as the wait in `Drift`, so one step ends about when the next begins.
    Tweens::DoMove(transform(), p + Vec3(u, v, w), kStepSeconds).SetEase(Ease::InOutQuad);
}

}  // namespace marbo::game
