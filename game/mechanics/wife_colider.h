#pragma once
#include "engine/anim/animator.h"
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/type_builder.h"
#include "engine/render/particle_system.h"

namespace marbo::game {

/// A one-shot scene at a trigger. When the body named "Player" enters while `available`: `wifeAnimation` is
/// switched on (when set) and, `platAfter` seconds of game time later, `wifePatricle` plays, `wifeBody`
/// disappears and the trigger is spent. Entries before that moment start further sequences that end alike.
class WifeColider : public marbo::Component {
    MARBO_COMPONENT(WifeColider)
  public:
    /// Seconds from the entry until the particles play and the body disappears.
    float platAfter = 0.f;
    /// Switched on at the entry; may be empty.
    marbo::Handle<marbo::Animator> wifeAnimation;
    /// Hidden at the end.
    marbo::Handle<marbo::GameObject> wifeBody;
    /// Played at the end.
    marbo::Handle<marbo::ParticleSystem> wifePatricle;
    /// The scene has not played yet.
    bool available = true;

    void OnTriggerEnter(marbo::GameObject& other) override;

    static void Describe(marbo::TypeBuilder<WifeColider>& t) {
        t.Field("platAfter", &WifeColider::platAfter)
            .Field("wifeAnimation", &WifeColider::wifeAnimation)
            .Field("wifeBody", &WifeColider::wifeBody)
            .Field("wifePatricle", &WifeColider::wifePatricle)
            .Field("available", &WifeColider::available);
    }

  private:
    marbo::Coroutine Play();
};

}  // namespace marbo::game
