#pragma once
#include "engine/anim/animator.h"
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/type_builder.h"
#include "game/mechanics/plates/settled_contact.h"

namespace marbo::game {

/// The level-3 ground plate. The cube (while `available`) or the block named "pusher" presses it: "on" goes
/// true on the animators of "cubeAnim" and "shine99". The cube leaving releases it while `available`; the
/// level's small plate makes it unavailable, so it then stays down and no longer reacts to the cube.
class buttomGround : public marbo::Component {
    MARBO_COMPONENT(buttomGround)
  public:
    /// Animator of the object named "cubeAnim", found when the scene starts.
    marbo::Handle<marbo::Animator> animator;
    /// Animator of the object named "shine99", found when the scene starts.
    marbo::Handle<marbo::Animator> thisAnimator;
    bool available = true;

    void Start() override;
    void OnCollisionEnter(const marbo::Collision& collision) override;
    void OnCollisionExit(const marbo::Collision& collision) override;

    static void Describe(marbo::TypeBuilder<buttomGround>& t) {
        t.Field("available", &buttomGround::available);
    }

  private:
    void SetOn(bool on);
    SettledContact m_player;
};

}  // namespace marbo::game
