#pragma once
#include "game/mechanics/plates/plate_base.h"
#include "game/mechanics/plates/settled_contact.h"

namespace marbo::game {

/// The level-7 hold plate: any body that starts touching it presses it (a pushed block too), but only the
/// cube leaving it releases it.
class buttomLvl7 : public PlateBase {
    MARBO_COMPONENT(buttomLvl7)
  public:
    void EnterCube();
    void ExitCube();

    void OnCollisionEnter(const marbo::Collision& collision) override;
    void OnCollisionExit(const marbo::Collision& collision) override;

    static void Describe(marbo::TypeBuilder<buttomLvl7>& t) {
        DescribePlate(t);
        t.Method("EnterCube", &buttomLvl7::EnterCube).Method("ExitCube", &buttomLvl7::ExitCube);
    }

  private:
    SettledContact m_player;
};

}  // namespace marbo::game
