#pragma once
#include "game/mechanics/plates/plate_base.h"
#include "game/mechanics/plates/settled_contact.h"

namespace marbo::game {

/// The level-8 hold plate: on while the cube stands on it.
class buttomLvl8 : public PlateBase {
    MARBO_COMPONENT(buttomLvl8)
  public:
    void EnterCube();
    void ExitCube();

    void OnCollisionEnter(const marbo::Collision& collision) override;
    void OnCollisionExit(const marbo::Collision& collision) override;

    static void Describe(marbo::TypeBuilder<buttomLvl8>& t) {
        DescribePlate(t);
        t.Method("EnterCube", &buttomLvl8::EnterCube).Method("ExitCube", &buttomLvl8::ExitCube);
    }

  private:
    SettledContact m_player;
};

}  // namespace marbo::game
