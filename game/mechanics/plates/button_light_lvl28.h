#pragma once
#include "engine/core/handle.h"
#include "game/mechanics/portal.h"
#include "game/mechanics/plates/plate_base.h"
#include "game/mechanics/plates/settled_contact.h"

namespace marbo::game {

/// The level-28 plate: while the cube stands on it, it shows pressed and switches its controlled object
/// on; each press also frees `otherPortal` and lights `otherPortalLight`, which a release does not undo.
/// It releases when the cube leaves only if `backable`.
class buttonLightLvl28 : public PlateBase {
    MARBO_COMPONENT(buttonLightLvl28)
  public:
    bool backable = false;
    marbo::Handle<portal> otherPortal;
    marbo::Handle<marbo::GameObject> otherPortalLight;

    void EnterCube();
    void ExitCube();

    void OnCollisionEnter(const marbo::Collision& collision) override;
    void OnCollisionExit(const marbo::Collision& collision) override;

    static void Describe(marbo::TypeBuilder<buttonLightLvl28>& t) {
        DescribePlate(t);
        t.Field("backable", &buttonLightLvl28::backable)
            .Field("otherPortal", &buttonLightLvl28::otherPortal)
            .Field("otherPortalLight", &buttonLightLvl28::otherPortalLight)
            .Method("EnterCube", &buttonLightLvl28::EnterCube)
            .Method("ExitCube", &buttonLightLvl28::ExitCube);
    }

  private:
    SettledContact m_player;
};

}  // namespace marbo::game
