#pragma once
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/type_builder.h"
#include "game/cube/player_jump_dotween.h"

namespace marbo::game {

/// Reads swipes every frame and checks the fall. A press stores its screen position; the release turns the
/// drag into a hop direction by the signs of its two components only (no dead zone; a drag that is exactly
/// horizontal or vertical does nothing). Below `fallKillZone_Y` the level is lost, once. Switched off, it
/// reads no input and checks no fall. It does not consult the run's state for swipes.
class PlayerControl : public marbo::Component {
    MARBO_COMPONENT(PlayerControl)
  public:
    /// The cube's jump component; the one on this object when left empty.
    marbo::Handle<PlayerJumpDotween> PlayerJump;
    /// World height below which the cube is lost.
    float fallKillZone_Y = -15.f;
    /// Screen position, in pixels from the bottom-left corner, where the current press began.
    Vec2 startTouchPoint{0, 0};

    /// The hop a drag of `delta` pixels asks for; false when a component is exactly 0.
    static bool DirectionOf(Vec2 delta, PlayerJumpDotween::Diraction& out);

    void Awake() override;
    void Update() override;

    static void Describe(marbo::TypeBuilder<PlayerControl>& t) {
        t.Field("PlayerJump", &PlayerControl::PlayerJump)
            .Field("fallKillZone_Y", &PlayerControl::fallKillZone_Y)
            .Field("startTouchPoint", &PlayerControl::startTouchPoint);
    }
};

}  // namespace marbo::game
