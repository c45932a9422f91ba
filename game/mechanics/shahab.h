#pragma once
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/type_builder.h"

namespace marbo::game {

/// A meteor that homes on the cube. Every frame it flies at about 10 units per second towards the cube's
/// current position, jittering sideways and vertically by up to 0.2 per axis. The first body it meets ends
/// it: it explodes there (its copy of `expoSample` appears) and is removed, and if that body is the cube the
/// level is lost. The shield "EndGameSheild" lets it through while the level is being played and stops it
/// once the level has ended.
class Shahab : public marbo::Component {
    MARBO_COMPONENT(Shahab)
  public:
    /// Flight speed in units per second along the (jittered) direction.
    static constexpr float kSpeed = 10.f;
    /// Largest jitter added to the x and y direction components each frame.
    static constexpr float kJitter = 0.2f;

    /// The player cube.
    marbo::Handle<marbo::GameObject> player;
    /// The explosion template, expected inactive.
    marbo::Handle<marbo::GameObject> expoSample;
    /// This meteor's own explosion copy, made at its first frame.
    marbo::Handle<marbo::GameObject> expo;
    /// The cube's and the meteor's own transforms' objects.
    marbo::Handle<marbo::GameObject> pp;
    marbo::Handle<marbo::GameObject> sp;
    /// This frame's direction components.
    float x = 0, y = 0, z = 0;
    /// Current distance meteor to cube.
    float dist = 0;
    /// This frame's direction.
    Vec3 v{0, 0, 0};

    void Start() override;
    void Update() override;
    void OnTriggerEnter(marbo::GameObject& other) override;

    static void Describe(marbo::TypeBuilder<Shahab>& t) {
        t.Field("player", &Shahab::player).Field("expoSample", &Shahab::expoSample);
    }
};

}  // namespace marbo::game
