#pragma once
#include <string>

#include "engine/core/component.h"
#include "engine/core/type_builder.h"

namespace marbo::game {

/// Holds a menu object's animator still while reduced motion is on: its looping state `restState` stays
/// on its first pose, and any other state (a drop or a shrink) jumps to its last pose at once. With
/// reduced motion off the animator plays as authored, except while a resting menu holds it (SetHeld):
/// then the looping state pauses on the pose it has reached and goes on from there when let go, and the
/// other states still play out.
class MotionRest : public marbo::Component {
    MARBO_COMPONENT(MotionRest)
  public:
    /// The animator state shown while the object idles (a hover, a glow).
    std::string restState;

    /// Reads the setting again; the settings page calls this on every MotionRest when it changes.
    void Refresh();
    /// Pauses (or lets go of) the looping state while the menu rests.
    void SetHeld(bool held);
    bool held() const { return m_held; }

    void Start() override;
    void Update() override;

    static void Describe(marbo::TypeBuilder<MotionRest>& t) { t.Field("restState", &MotionRest::restState); }

  private:
    void Apply();

    bool m_reduced = false;
    bool m_reducedHolding = false;
    bool m_held = false;
    bool m_paused = false;
};

}  // namespace marbo::game
