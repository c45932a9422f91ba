#pragma once
#include "engine/anim/animator.h"
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/type_builder.h"
#include "game/mechanics/plates/settled_contact.h"

namespace marbo::game {

/// The level-7 sliding block. Its side triggers (Laghzesh) tell it from which axis the cube came; touching
/// it sets "XSideEnter" or "ZSideEnter", leaving it sets "XSideExit" or "ZSideExit" by the cube's velocity
/// on x. Its animator turns those into the slide.
class SliderCube_lvl7 : public marbo::Component {
    MARBO_COMPONENT(SliderCube_lvl7)
  public:
    /// The cube came in along x (written by the side triggers).
    bool xSideEnter = false;
    /// The first animator on this object or up its parent chain, found when the scene starts.
    marbo::Handle<marbo::Animator> animator;
    /// Speed along x above which a leaving cube counts as leaving along x.
    static constexpr float kExitSpeedX = 0.2f;

    void Start() override;
    void OnCollisionEnter(const marbo::Collision& collision) override;
    void OnCollisionExit(const marbo::Collision& collision) override;

    static void Describe(marbo::TypeBuilder<SliderCube_lvl7>& t) {
        t.Field("xSideEnter", &SliderCube_lvl7::xSideEnter);
    }

  private:
    void Set(const char* parameter, bool value);
    void PlayerLeft();
    SettledContact m_player;
    float m_leaveSpeedX = 0;
};

}  // namespace marbo::game
