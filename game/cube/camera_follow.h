#pragma once
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/type_builder.h"

namespace marbo::game {

/// Trails the camera after its target: each frame while `on`, the camera moves from where it is towards
/// target + `offset` by the fraction `smoothSpeed` × the frame's game time (clamped to 0..1), so it stands
/// still while time is stopped. The finish platform turns `on` off.
class CameraFollow : public marbo::Component {
    MARBO_COMPONENT(CameraFollow)
  public:
    /// The followed object (the cube).
    marbo::Handle<marbo::GameObject> Target;
    /// The follow rate, per second of game time.
    float smoothSpeed = 0.125f;
    /// The camera's place relative to the target.
    Vec3 offset{0, 0, 0};
    /// Following enabled.
    bool on = true;

    void LateUpdate() override;

    static void Describe(marbo::TypeBuilder<CameraFollow>& t) {
        t.Field("Target", &CameraFollow::Target)
            .Field("smoothSpeed", &CameraFollow::smoothSpeed)
            .Field("offset", &CameraFollow::offset)
            .Field("on", &CameraFollow::on);
    }
};

}  // namespace marbo::game
