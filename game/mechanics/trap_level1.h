#pragma once
#include "engine/anim/animator.h"
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/type_builder.h"

namespace marbo::game {

/// A trap that catches the cube and sets it down elsewhere. The body named "Player" entering its trigger
/// volume loses its input, the trap's animator gets "TrapOn", and 2.5 seconds of game time later the cube
/// is put at `target`'s position with its input back.
class trapLevel1 : public marbo::Component {
    MARBO_COMPONENT(trapLevel1)
  public:
    static constexpr float kCarrySeconds = 2.5f;

    /// The trap's own animator, taken when the scene starts.
    marbo::Handle<marbo::Animator> animator;
    /// Where the cube is put down.
    marbo::Handle<marbo::GameObject> target;
    /// The caught cube.
    marbo::Handle<marbo::GameObject> player;

    void Start() override;
    void OnTriggerEnter(marbo::GameObject& other) override;

    static void Describe(marbo::TypeBuilder<trapLevel1>& t) {
        t.Field("target", &trapLevel1::target).Field("player", &trapLevel1::player);
    }

  private:
    marbo::Coroutine fly();
};

}  // namespace marbo::game
