#pragma once
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/type_builder.h"
#include "game/mechanics/plates/settled_contact.h"

namespace marbo::game {

/// The level-22 stepping switch: each press by the cube moves `platform` one `kStep` up or down over
/// `kStepSeconds`, and the direction flips first when the platform's local height has reached `yUp` or
/// `yDown` (or gone beyond).
class buttonlvl22 : public marbo::Component {
    MARBO_COMPONENT(buttonlvl22)
  public:
    marbo::Handle<marbo::GameObject> platform;
    /// The direction of the next step.
    bool up = true;
    /// Local heights of the platform's two ends.
    float yUp = 0;
    float yDown = 0;
    static constexpr float kStep = 0.3f;
    static constexpr float kStepSeconds = 0.7f;

    void OnCollisionEnter(const marbo::Collision& collision) override;
    void OnCollisionExit(const marbo::Collision& collision) override;

    static void Describe(marbo::TypeBuilder<buttonlvl22>& t) {
        t.Field("platform", &buttonlvl22::platform)
            .Field("up", &buttonlvl22::up)
            .Field("yUp", &buttonlvl22::yUp)
            .Field("yDown", &buttonlvl22::yDown);
    }

  private:
    SettledContact m_player;
};

}  // namespace marbo::game
