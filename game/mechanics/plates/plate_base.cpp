/*
 * Gives the plates access to their two animators; each call resolves the handle afresh and does
 * nothing when the animator is missing.
 */
#include "game/mechanics/plates/plate_base.h"

#include "engine/core/game_object.h"

namespace marbo::game {

void PlateBase::Start() {
    animator = GetComponent<Animator>();
}

void PlateBase::SetLook(bool pressed) {
    if (!animator) animator = GetComponent<Animator>();
    if (Animator* a = animator.Get()) a->SetBool("somethingIsOver", pressed);
}

void PlateBase::SetControlled(bool on) {
    if (Animator* a = animatorAfterClick.Get()) a->SetBool("bool", on);
}

// The on state is read from the animator, with no copy kept in the plate, so toggling flips
// whatever the animator holds now.
bool PlateBase::Controlled() const {
    const Animator* a = animatorAfterClick.Get();
    return a && a->GetBool("bool");
}

bool PlateBase::IsPlayer(const GameObject* other) {
    return other && other->name == "Player";
}

// A missing object and an object without an Animator both give null, so callers must test the
// result.
Animator* AnimatorOfObject(std::string_view name) {
    GameObject* o = GameObject::Find(name);
    return o ? o->GetComponent<Animator>() : nullptr;
}

}  // namespace marbo::game
