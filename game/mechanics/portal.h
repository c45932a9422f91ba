#pragma once
#include "engine/anim/animator.h"
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/type_builder.h"
#include "game/hud/player_control.h"

namespace marbo::game {

/// A switchable portal. When the body named "Player" enters its trigger volume while `free`: its input goes
/// off and the animator's bool "bool" on; 1 s later the input comes back; at 1.4 s the cube is set down at
/// `otherPortal`'s position (a hop started after the input came back is dropped there); at 1.9 s "bool" goes
/// off again. A closed portal does nothing. `free` is never cleared here, so an exit that is itself a free
/// portal sends the cube back.
class portal : public marbo::Component {
    MARBO_COMPONENT(portal)
  public:
    /// Seconds from the entry until the cube is placed at the exit.
    static constexpr float kTravelDelay = 1.4f;
    /// Seconds from the placing until the animation's bool goes off.
    static constexpr float kAnimOffDelay = 0.5f;
    /// Seconds from the entry until the cube's input comes back.
    static constexpr float kInputOffSeconds = 1.f;

    /// The exit; the cube is placed at its position.
    marbo::Handle<marbo::GameObject> otherPortal;
    /// The portal works (opened by plates and path checkers).
    bool free = false;
    /// The portal's look; its bool "bool" is true while it transports.
    marbo::Handle<marbo::Animator> thisAnimator;
    /// The cube being transported.
    marbo::Handle<marbo::GameObject> target;
    /// The transported cube's input component.
    marbo::Handle<PlayerControl> playerMoveControl;

    void OnTriggerEnter(marbo::GameObject& other) override;

    static void Describe(marbo::TypeBuilder<portal>& t) {
        t.Field("otherPortal", &portal::otherPortal)
            .Field("free", &portal::free)
            .Field("thisAnimator", &portal::thisAnimator);
    }

  private:
    marbo::Coroutine travel();
    marbo::Coroutine turnOffAnim();
    marbo::Coroutine TurnOnPlayerMovement();
};

}  // namespace marbo::game
