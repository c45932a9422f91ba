#pragma once
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/type_builder.h"

namespace marbo::game {

/// A block that blows a wall away. When the body named "Player" starts touching it: the animator on its own
/// object is switched on, `hideCube` disappears and `showCube` appears at once, and the explosion `booom`
/// appears 0.35 s of game time later.
class pusherLvl7 : public marbo::Component {
    MARBO_COMPONENT(pusherLvl7)
  public:
    /// Seconds from the touch until the explosion appears.
    static constexpr float kBoomDelay = 0.35f;

    /// The explosion effect.
    marbo::Handle<marbo::GameObject> booom;
    /// Hidden at the touch (the wall).
    marbo::Handle<marbo::GameObject> hideCube;
    /// Shown at the touch.
    marbo::Handle<marbo::GameObject> showCube;

    void OnCollisionEnter(const marbo::Collision& collision) override;

    static void Describe(marbo::TypeBuilder<pusherLvl7>& t) {
        t.Field("booom", &pusherLvl7::booom)
            .Field("hideCube", &pusherLvl7::hideCube)
            .Field("showCube", &pusherLvl7::showCube);
    }

  private:
    marbo::Coroutine Explode();
};

}  // namespace marbo::game
