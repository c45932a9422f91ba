#pragma once
#include <string>

#include "engine/core/component.h"
#include "engine/core/type_builder.h"

namespace marbo::game {

/// Holds a menu object's animator still while reduced motion is on: its looping state `restState` stays
/// on its first pose, and any other state (a drop or a shrink) jumps to its last pose at once. With
/// reduced motion off the animator plays as authored.
class MotionRest : public marbo::Component {
    MARBO_COMPONENT(MotionRest)
  public:
    /// The animator state shown while the object idles (a hover, a glow).
    std::string restState;

    /// Reads the setting again; the settings page calls this on every MotionRest when it changes.
    void Refresh();

    void Start() override;
    void Update() override;

    static void Describe(marbo::TypeBuilder<MotionRest>& t) { t.Field("restState", &MotionRest::restState); }

  private:
    bool m_reduced = false;
    bool m_held = false;
};

}  // namespace marbo::game
