/*
 * Drives an animator's speed from two inputs, the saved reduced-motion flag and the hold set by a
 * resting menu; the flag takes precedence. Both end in Apply, which Update repeats each frame
 * because the animator may have changed state since.
 */
#include "game/menus/motion_rest.h"

#include "engine/anim/animator.h"
#include "engine/core/game_object.h"
#include "game/save/save_keys.h"

namespace marbo::game {

MARBO_DEFINE_TYPE(MotionRest)

void MotionRest::Start() {
    Refresh();
}

void MotionRest::Refresh() {
    m_reduced = GetFlag(SaveKeys::kReducedMotion.key);
    if (m_reduced) return;
    // Turning the flag on needs no more here, as the next Update applies it. Turning it off
    // restores speed 1 and clears m_paused, so that Apply pauses again if the menu is still held.
    Animator* animator = GetComponent<Animator>();
    if (m_reducedHolding && animator) animator->speed = 1;
    m_reducedHolding = false;
    m_paused = false;
    Apply();
}

void MotionRest::SetHeld(bool held) {
    m_held = held;
    Apply();
}

// Runs before the animators step, so a state entered last frame is settled before it is drawn again.
void MotionRest::Update() {
    Apply();
}

void MotionRest::Apply() {
    Animator* animator = GetComponent<Animator>();
    if (!animator || animator->currentStateName().empty()) return;
    if (m_reduced) {
        if (animator->IsInState(restState)) {
            // Rewinds just when the pose is not already the first one, so later frames leave the
            // animator alone.
            if (animator->speed != 0.f || animator->stateTime() != 0.f) animator->Play(restState, 0);
            animator->speed = 0;
        } else {
            animator->speed = 1;
            if (animator->normalizedTime() < 1.f) animator->Play(animator->currentStateName(), 1);
        }
        m_reducedHolding = true;
        return;
    }
    const bool pause = m_held && animator->IsInState(restState);
    if (pause == m_paused) return;
    m_paused = pause;
    animator->speed = pause ? 0.f : 1.f;
}

}  // namespace marbo::game
