#pragma once
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/type_builder.h"

namespace marbo::game {

/// A block that, when the body named "Player" starts touching it, switches on the animator on its own
/// object (its push animation) and shows the hidden block `hidCube`.
class pusherLvl2 : public marbo::Component {
    MARBO_COMPONENT(pusherLvl2)
  public:
    /// The block revealed by the push.
    marbo::Handle<marbo::GameObject> hidCube;

    void OnCollisionEnter(const marbo::Collision& collision) override;

    static void Describe(marbo::TypeBuilder<pusherLvl2>& t) { t.Field("hidCube", &pusherLvl2::hidCube); }
};

}  // namespace marbo::game
