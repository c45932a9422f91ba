#pragma once
#include "engine/core/component.h"
#include "engine/core/type_builder.h"

namespace marbo::game {

/// The skip button. It offers a skip only while the level after this one exists and is still locked: on
/// the last catalogue level, or when the next level is already open, it destroys its own object the moment
/// it is enabled. Its button calls SkipLevel on this component, which forwards to the scene's LevelManager,
/// so the HUD needs no reference to the level's run object.
class SkipLevelButton : public marbo::Component {
    MARBO_COMPONENT(SkipLevelButton)
  public:
    /// Asks LevelManager.Instance to skip the level (25 diamonds). When the skip is granted, normal time is
    /// restored as well, since the panels that offer a skip stop time and the next level must not start
    /// frozen.
    void SkipLevel();

    void OnEnable() override;
    void Start() override;

    static void Describe(marbo::TypeBuilder<SkipLevelButton>& t) {
        t.Method("SkipLevel", &SkipLevelButton::SkipLevel);
    }

  private:
    void RemoveUnlessSkippable();
    // Enabled before the scene's LevelManager was created: the check waits for scene start.
    bool m_checkAtStart = false;
};

}  // namespace marbo::game
