#pragma once
#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/handle.h"
#include "engine/core/type_builder.h"
#include "engine/render/trail_renderer.h"

namespace marbo::game {

/// Dresses the player cube of a level scene in the selected skin at scene start: a copy of
/// "PlayersShape/" + the selected name takes the place of `playerShape` (same parent, world position,
/// rotation and local scale), and the trail takes the colour of the skin's first light.
///
/// Wiring on the cube template: give the cube a child "PlayerShape" (local position 0, scale 1, carrying the
/// cube's placeholder mesh) and add {"type": "InitializePlayer", "playerShape": "Player/PlayerShape",
/// "trailRenderer": "Player/Trail"} to the cube's components. A skin model is built for the cube's own space:
/// a unit box under the cube's (0.4, 0.2, 0.4) scale.
class InitializePlayer : public marbo::Component {
    MARBO_COMPONENT(InitializePlayer)
  public:
    /// The skin loaded when the selected one has no resource.
    static constexpr const char* kFallbackSkin = "PlayerDefault";

    /// The model on the cube: the placeholder at first, the skin copy after scene start.
    marbo::Handle<marbo::GameObject> playerShape;
    /// The cube's trail, if any.
    marbo::Handle<marbo::TrailRenderer> trailRenderer;
    /// Invoked once the skin is on the cube.
    marbo::Event onPlayerInitialize;

    void Start() override;

    static void Describe(marbo::TypeBuilder<InitializePlayer>& t) {
        t.Field("playerShape", &InitializePlayer::playerShape)
            .Field("trailRenderer", &InitializePlayer::trailRenderer)
            .Field("onPlayerInitialize", &InitializePlayer::onPlayerInitialize);
    }
};

}  // namespace marbo::game
