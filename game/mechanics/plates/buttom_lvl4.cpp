/*
 * Answers the player's entry with three separate effects: the press, the camera pan and the end
 * animation. A missing animator or camera skips only its own effect.
 */
#include "game/mechanics/plates/buttom_lvl4.h"

#include "engine/anim/animator.h"
#include "engine/core/game_object.h"
#include "engine/render/camera.h"
#include "engine/tween/tweens.h"
#include "game/mechanics/plates/plate_base.h"
#include "game/save/save_keys.h"

namespace marbo::game {

MARBO_DEFINE_TYPE(buttomlvl4)

const Vec3 buttomlvl4::kCameraShift{7.5f, -1.f, 0.f};

void buttomlvl4::OnTriggerEnter(GameObject& other) {
    if (other.name != "Player") return;
    if (Animator* a = GetComponent<Animator>()) a->SetBool("on", true);
    if (Camera* camera = Camera::main()) {
        Transform& t = camera->transform();
        // Both branches lead to the same place: a camera at x 0, y 10 ends at x 7.5, y 9.
        if (GetFlag(SaveKeys::kReducedMotion.key))
            t.SetPosition(t.position() + kCameraShift);
        else
            Tweens::DoMove(t, t.position() + kCameraShift, kCameraSeconds);
    }
    if (Animator* a = AnimatorOfObject("end")) a->SetEnabled(true);
}

}  // namespace marbo::game
