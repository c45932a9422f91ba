#pragma once
#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/handle.h"
#include "engine/core/type_builder.h"
#include "engine/tween/tween_handle.h"

namespace marbo::game {

/// Decides and performs the cube's hops. A hop is possible only while the standing probe finds ground under
/// the cube (so never in the air); the direction probe then looks for a tile one step away. A reachable tile
/// is hopped onto and counted as a move through `onJump`; a tile too high, or occupied (`Platforms::
/// colideOnTop`), makes the cube bump towards it and hop back, which is not a move.
///
/// The jump tweens decide the cube's position while they run: the cube's dynamic Rigidbody keeps falling
/// with gravity between hops (so it drops when its tile goes away), but its velocity is held at zero during
/// every hop tween, so gravity cannot build up speed that would slam the cube into its landing tile.
class PlayerJumpDotween : public marbo::Component {
    MARBO_COMPONENT(PlayerJumpDotween)
  public:
    /// Hop direction; on the board one tile towards −x, −z, +z and +x.
    enum class Diraction : int32_t { RightForward = 0, LeftForward = 1, RightBack = 2, LeftBack = 3 };

    /// Bump target relative to the cube: 0.4 along the direction's axis and 0.4 up.
    static Vec3 BumpOffset(Diraction diraction);
    /// Name of the direction's probe child under "MoveCheckers".
    static const char* ProbeName(Diraction diraction);
    /// The `onJump` list of the player cube in the loaded scenes: the one on "Player", else any cube;
    /// nullptr when there is no cube.
    static marbo::Event* FindPlayerOnJump();

    /// Layers (bit n = layer n) whose colliders are tiles one can land on.
    int whatIsGround = 0;
    /// Invoked when a landing hop starts; the level run counts moves on it.
    marbo::Event onJump;
    /// The four direction probes and the standing probe, found under "MoveCheckers" at scene start.
    marbo::Handle<marbo::GameObject> rightForwardCheckTransform;
    marbo::Handle<marbo::GameObject> leftForwardCheckTransform;
    marbo::Handle<marbo::GameObject> rightBackCheckTransform;
    marbo::Handle<marbo::GameObject> leftBackCheckTransform;
    marbo::Handle<marbo::GameObject> groundCheckerTransform;
    /// Half extents of the standing-check box, from the cube's scale at scene start.
    Vec3 overlapBoxSize{0, 0, 0};

    /// Requests one hop; silently does nothing when the hop is not possible.
    void Jump(Diraction diraction);
    /// A landing hop to `target` (0.5 high, 0.4 s, linear), counted at its start.
    void JumpToTarget(Vec3 target);
    /// A bump towards `target` (0.3 high, 0.3 s, linear) and, 0.2 s later, the hop back to `current`.
    void JumpToWall(Vec3 target, Vec3 current);
    /// True while a hop or bump tween moves the cube.
    bool IsHopping() const;

    void Start() override;
    void FixedUpdate() override;

    static void Describe(marbo::TypeBuilder<PlayerJumpDotween>& t);

  private:
    marbo::Coroutine JumpBack(Vec3 current);
    marbo::GameObject* Probe(Diraction diraction) const;
    /// Where a probe is read: its place on the cube at the cube's rest height.
    marbo::Vec3 ProbePosition(const marbo::GameObject& probe) const;

    marbo::TweenHandle m_hop;
    marbo::TweenHandle m_back;
};

}  // namespace marbo::game

MARBO_ENUM(marbo::game::PlayerJumpDotween::Diraction, "RightForward", "LeftForward", "RightBack", "LeftBack");

inline void marbo::game::PlayerJumpDotween::Describe(marbo::TypeBuilder<PlayerJumpDotween>& t) {
    t.Field("whatIsGround", &PlayerJumpDotween::whatIsGround)
        .Field("onJump", &PlayerJumpDotween::onJump)
        .Field("overlapBoxSize", &PlayerJumpDotween::overlapBoxSize);
}
