#pragma once
#include <string>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/type_builder.h"

namespace marbo::game {

/// A block the cube pushes one tile along a diagonal by bumping one of its four sides (the side triggers
/// carry `MovableCubeScriptSides`). The block glides to the middle of its new tile at 0.1 units per physics
/// step, presses and releases the general plates it moves onto and off, and keeps the tile it belongs to
/// marked occupied (`Platforms::colideOnTop`), so the cube bumps against it and no other block moves there.
///
/// The object carries the tag "pusher" and a kinematic Rigidbody (so the cube's contacts with it and with
/// its side triggers are reported), and a child "MoveCheckers" with the points "RightForwardChecker",
/// "LeftForwardChecker", "RightBackChecker", "LeftBackChecker" (middles of the four neighbour tiles) and
/// "GroundChecker" (inside the tile under the block). A disabled block stays where it is and ignores pushes.
class MovableCubeScript : public marbo::Component {
    MARBO_COMPONENT(MovableCubeScript)
  public:
    /// Layers (bit n = layer n) on which tiles lie.
    int whatIsGround = 0;
    /// The block may move to a tile whose top lies at another height.
    bool canJump = false;
    marbo::Handle<marbo::GameObject> rightForwardCheckTransform;
    marbo::Handle<marbo::GameObject> leftForwardCheckTransform;
    marbo::Handle<marbo::GameObject> rightBackCheckTransform;
    marbo::Handle<marbo::GameObject> leftBackCheckTransform;
    /// Resting position the block glides to.
    marbo::Vec3 target{0, 0, 0};
    /// The tile the block belongs to now (the block itself when it started on no tile).
    marbo::Handle<marbo::GameObject> targetTransform;

    /// The height of a block's centre resting on `tile`: the tile's middle + half its height + 0.5.
    static float RestHeight(const marbo::GameObject& tile);

    /// Pushes the block away from the named side ("Back", "Left", "Front", "Right"); other names, a
    /// missing, occupied or (without `canJump`) uneven destination change nothing.
    void PushFromSide(const std::string& side);

    void Start() override;
    void FixedUpdate() override;

    static void Describe(marbo::TypeBuilder<MovableCubeScript>& t) {
        t.Field("whatIsGround", &MovableCubeScript::whatIsGround).Field("canJump", &MovableCubeScript::canJump);
    }

  private:
    void MoveTo(const marbo::Vec3& checkerPoint);
};

}  // namespace marbo::game
