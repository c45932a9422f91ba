#pragma once
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/type_builder.h"

namespace marbo::game {

/// The meteor launcher. Every physics step the countdown `t` runs down; when it reaches 0 while launching is
/// allowed, a copy of the meteor template `expo` is activated at `p1` and the countdown starts again from
/// 6.5 s. While paused the countdown keeps running below 0, so a meteor leaves at the first step after
/// launching is allowed again. `stopShoot()` pauses launching for 5 s of game time; pauses may overlap, and
/// the first one to end allows launching again.
class RandomShoot : public marbo::Component {
    MARBO_COMPONENT(RandomShoot)
  public:
    /// Seconds between launches.
    static constexpr float kInterval = 6.5f;
    /// Seconds a `stopShoot()` pauses launching.
    static constexpr float kPauseSeconds = 5.f;

    /// The launch point.
    marbo::Handle<marbo::GameObject> p1;
    /// Launching is allowed.
    bool isOn = true;
    /// The meteor template: an inactive object carrying `Shahab`.
    marbo::Handle<marbo::GameObject> expo;
    /// Seconds until the next launch.
    float t = kInterval;
    /// The most recently launched meteor.
    marbo::Handle<marbo::GameObject> shahab;

    /// Pauses launching for 5 s of game time.
    void stopShoot();

    void FixedUpdate() override;

    static void Describe(marbo::TypeBuilder<RandomShoot>& t) {
        t.Field("p1", &RandomShoot::p1)
            .Field("isOn", &RandomShoot::isOn)
            .Field("expo", &RandomShoot::expo)
            .Field("t", &RandomShoot::t);
        t.Method("stopShoot", &RandomShoot::stopShoot);
    }

  private:
    marbo::Coroutine stopingShoot();
};

}  // namespace marbo::game
