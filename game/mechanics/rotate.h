#pragma once
#include "engine/core/component.h"
#include "engine/core/type_builder.h"

namespace marbo::game {

/// Spins its object about the vertical axis at 100 degrees per second of game time, unless held still (a
/// resting menu holds its decorations).
class Rotate : public marbo::Component {
    MARBO_COMPONENT(Rotate)
  public:
    static constexpr float kDegreesPerSecond = 100.f;
    /// The Euler angles, taken from the object at scene start.
    marbo::Vec3 angle{0, 0, 0};

    /// Held, the object keeps its angle; let go, it turns on from there.
    void SetHeld(bool held) { m_held = held; }
    bool held() const { return m_held; }

    void Start() override;
    void Update() override;

    static void Describe(marbo::TypeBuilder<Rotate>&) {}

  private:
    bool m_held = false;
};

}  // namespace marbo::game
