#pragma once
#include "engine/anim/animator.h"
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/type_builder.h"

namespace marbo::game {

/// A trigger that starts a bridge's animation and pauses the meteor launcher. Each entry of the body named
/// "Player" switches on `bridge1`'s animator (disabled in the scene) and calls `stopShoot()` on `shooter`.
class bridge : public marbo::Component {
    MARBO_COMPONENT(bridge)
  public:
    /// The bridge, carrying an animator.
    marbo::Handle<marbo::GameObject> bridge1;
    /// `bridge1`'s animator, taken when the scene starts.
    marbo::Handle<marbo::Animator> anim;
    /// The object carrying the launcher to pause.
    marbo::Handle<marbo::GameObject> shooter;

    void Start() override;
    void OnTriggerEnter(marbo::GameObject& other) override;

    static void Describe(marbo::TypeBuilder<bridge>& t) {
        t.Field("bridge1", &bridge::bridge1).Field("shooter", &bridge::shooter);
    }
};

}  // namespace marbo::game
