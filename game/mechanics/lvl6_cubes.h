#pragma once
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/type_builder.h"

namespace marbo::game {

/// A cube of the collapsing layered floor (tag "ground1"). The first touch of the body named "Player"
/// reddens it ("red" on its animator), lets it fall 3 seconds later (its rigid body stops being kinematic)
/// and raises one or two cubes two rows ahead; later touches do nothing. A raised cube climbs at 5 units a
/// second up to height −4.63 and stops there; a rise lasts 2 seconds from its first step.
class lvl6Cubes : public marbo::Component {
    MARBO_COMPONENT(lvl6Cubes)
  public:
    static constexpr float kPlaceHeight = -4.63f;
    static constexpr float kRiseSpeed = 5.f;
    static constexpr float kRiseSeconds = 2.f;
    static constexpr float kFallDelay = 3.f;
    static constexpr int kLastLayer = 6;

    /// Every object tagged "ground1", shared by all floor cubes; filled when each cube is created.
    static std::vector<marbo::Handle<marbo::GameObject>>& cubes();
    /// Scratch list of the candidate cubes to raise.
    std::vector<marbo::Handle<marbo::GameObject>> layerCubes;
    /// The cube's row, counted along the level.
    int layer = 0;
    /// The cube is rising into place.
    bool fly = false;
    /// The cube has been stepped on and will fall.
    bool destroy = false;

    /// Raises cubes two rows ahead: one picked at random from that row, and with two chances in three a
    /// second pick (which may be the same cube).
    void chooseCube();

    void Awake() override;
    void FixedUpdate() override;
    void OnCollisionEnter(const marbo::Collision& collision) override;

    static void Describe(marbo::TypeBuilder<lvl6Cubes>& t) {
        t.Field("layer", &lvl6Cubes::layer).Field("fly", &lvl6Cubes::fly).Field("destroy", &lvl6Cubes::destroy);
        t.Method("chooseCube", &lvl6Cubes::chooseCube);
    }

  private:
    marbo::Coroutine Fall();
    marbo::Coroutine EndRise();
    void PickOne();
};

}  // namespace marbo::game
