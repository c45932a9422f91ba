#pragma once
#include "game/mechanics/plates/plate_base.h"

namespace marbo::game {

/// The level-9 one-shot plate: the cube's first press swaps the bridges (`bridge1` goes, `bridge2` and
/// `cube` appear), shows the plate pressed and switches the plate off, so later touches change nothing.
class ButtonLvl9 : public PlateBase {
    MARBO_COMPONENT(ButtonLvl9)
  public:
    marbo::Handle<marbo::GameObject> bridge1;
    marbo::Handle<marbo::GameObject> bridge2;
    marbo::Handle<marbo::GameObject> cube;

    void OnCollisionEnter(const marbo::Collision& collision) override;

    static void Describe(marbo::TypeBuilder<ButtonLvl9>& t) {
        t.Field("animator", static_cast<marbo::Handle<marbo::Animator> ButtonLvl9::*>(&PlateBase::animator))
            .Field("bridge1", &ButtonLvl9::bridge1)
            .Field("bridge2", &ButtonLvl9::bridge2)
            .Field("cube", &ButtonLvl9::cube);
    }
};

}  // namespace marbo::game
