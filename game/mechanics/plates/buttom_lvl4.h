#pragma once
#include "engine/core/component.h"
#include "engine/core/type_builder.h"

namespace marbo::game {

/// The level-4 end trigger: the cube entering it presses it ("on" on its own animator), pans the main camera
/// by `kCameraShift` over `kCameraSeconds` (at once with reduced motion) and starts the animator of the
/// object named "end".
class buttomlvl4 : public marbo::Component {
    MARBO_COMPONENT(buttomlvl4)
  public:
    static constexpr float kCameraSeconds = 3.5f;
    static const marbo::Vec3 kCameraShift;

    void OnTriggerEnter(marbo::GameObject& other) override;
};

}  // namespace marbo::game
