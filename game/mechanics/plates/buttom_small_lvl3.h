#pragma once
#include "engine/anim/animator.h"
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/type_builder.h"
#include "game/mechanics/plates/buttom_ground.h"

namespace marbo::game {

/// The level-3 small plate: the cube's press lights the path ("on" on "shine99" and "cubeAnim"), starts the
/// "BalaRo" animator (the lift) and locks the ground plate down for the rest of the run.
class buttomSmallLvl3 : public marbo::Component {
    MARBO_COMPONENT(buttomSmallLvl3)
  public:
    /// The object "shine99" set in the scene; its animator is `shineGreen`.
    marbo::Handle<marbo::GameObject> shine99;
    /// The level's ground plate.
    marbo::Handle<buttomGround> buttonGround;
    /// Found by object name when the scene starts: "BalaRo", "cubeAnim", "shine99".
    marbo::Handle<marbo::Animator> balaRo;
    marbo::Handle<marbo::Animator> cubesAnim;
    marbo::Handle<marbo::Animator> sabzSho;
    marbo::Handle<marbo::Animator> shineGreen;

    void Start() override;
    void OnCollisionEnter(const marbo::Collision& collision) override;

    static void Describe(marbo::TypeBuilder<buttomSmallLvl3>& t) {
        t.Field("shine99", &buttomSmallLvl3::shine99).Field("buttonGround", &buttomSmallLvl3::buttonGround);
    }
};

}  // namespace marbo::game
