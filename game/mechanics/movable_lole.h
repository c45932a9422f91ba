#pragma once
#include <string>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/type_builder.h"

namespace marbo::game {

/// A pipe piece the cube pushes one tile along a diagonal, like `MovableCubeScript`, with these
/// differences: it glides every frame; it rests 5 units above its tile's middle; its start tile must
/// exist and is not marked; a tile tagged "ZaminCheckEmpty" is taken or freed through its `CanGoInOrNot`
/// (a taken one refuses the piece), other tiles get their general plate pressed and released.
///
/// The object carries the tag "MovableLole", an `EntegalEnerjiScript`, a kinematic Rigidbody, the child
/// "MoveCheckers" with the five points and four side triggers with `MovableLoleScriptSides`.
class MovableLole : public marbo::Component {
    MARBO_COMPONENT(MovableLole)
  public:
    static constexpr float kRestAboveTile = 5.f;

    int whatIsGround = 0;
    bool canJump = false;
    marbo::Handle<marbo::GameObject> rightForwardCheckTransform;
    marbo::Handle<marbo::GameObject> leftForwardCheckTransform;
    marbo::Handle<marbo::GameObject> rightBackCheckTransform;
    marbo::Handle<marbo::GameObject> leftBackCheckTransform;
    marbo::Vec3 target{0, 0, 0};
    /// The tile the piece belongs to now.
    marbo::Handle<marbo::GameObject> targetT;

    /// Pushes the piece away from the named side; a refused move changes nothing.
    void PushFromSide(const std::string& side);

    void Start() override;
    void Update() override;

    static void Describe(marbo::TypeBuilder<MovableLole>& t) {
        t.Field("whatIsGround", &MovableLole::whatIsGround).Field("canJump", &MovableLole::canJump);
    }

  private:
    void MoveTo(const marbo::Vec3& checkerPoint);
};

}  // namespace marbo::game
