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
    Animator* animator = GetComponent<Animator>();
    if (m_held && animator) animator->speed = 1;
    m_held = false;
}

// Runs before the animators step, so a state entered last frame is settled before it is drawn again.
void MotionRest::Update() {
    if (!m_reduced) return;
    Animator* animator = GetComponent<Animator>();
    if (!animator || animator->currentStateName().empty()) return;
    if (animator->IsInState(restState)) {
        if (animator->speed != 0.f || animator->stateTime() != 0.f) animator->Play(restState, 0);
        animator->speed = 0;
    } else {
        animator->speed = 1;
        if (animator->normalizedTime() < 1.f) animator->Play(animator->currentStateName(), 1);
    }
    m_held = true;
}

}  // namespace marbo::game
