#pragma once
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/type_builder.h"
#include "engine/time/coroutine.h"
#include "engine/ui/scroll_rect.h"
#include "game/level/level_group.h"

namespace marbo::game {

/// Scrolls the level map by itself shortly after the menu opens: 0.1 s of game time after scene start it
/// counts the leading open levels k (up to the first one that is not open) and tweens the scroll view's
/// horizontal normalised position to (k − 1) × 0.03 over k × 0.5 s.
class LevelAutoScroller : public marbo::Component {
    MARBO_COMPONENT(LevelAutoScroller)
  public:
    /// Seconds from scene start until the scroll begins.
    static constexpr float kCheckDelay = 0.1f;
    /// Normalised scroll per open level, and tween seconds per open level.
    static constexpr float kScrollPerLevel = 0.03f;
    static constexpr float kSecondsPerLevel = 0.5f;

    /// The level catalogue.
    const LevelGroup* levelGroup = nullptr;
    /// The scroll view on this object, found at scene start.
    marbo::Handle<marbo::ScrollRect> _Scroll;

    /// The number of catalogue entries, from the first, that are open before the first one that is not.
    int CountLeadingOpenLevels() const;
    /// Starts the scroll towards the end of the leading open levels.
    void CheckLevels();

    void Start() override;

    static void Describe(marbo::TypeBuilder<LevelAutoScroller>& t) {
        t.Field("levelGroup", &LevelAutoScroller::levelGroup);
        t.Method("CheckLevels", &LevelAutoScroller::CheckLevels);
    }

  private:
    marbo::Coroutine CheckLevelsLater();
};

}  // namespace marbo::game
