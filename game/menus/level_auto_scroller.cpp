/*
 * Moves the level map to the player's progress: Start finds the scroll view and starts a
 * coroutine, which waits, counts the open levels and hands the movement to a tween.
 */
#include "game/menus/level_auto_scroller.h"

#include "engine/core/game_object.h"
#include "engine/tween/tweens.h"

namespace marbo::game {

MARBO_DEFINE_TYPE(LevelAutoScroller)

void LevelAutoScroller::Start() {
    _Scroll = GetComponent<ScrollRect>();
    StartCoroutine(CheckLevelsLater());
}

Coroutine LevelAutoScroller::CheckLevelsLater() {
    co_await WaitForSeconds{kCheckDelay};
    CheckLevels();
}

int LevelAutoScroller::CountLeadingOpenLevels() const {
    if (!levelGroup) return 0;
    int open = 0;
    while (open < levelGroup->Count()) {
        const StarLevel* entry = levelGroup->At(open);
        // A missing entry ends the count just as a closed level does.
        if (!entry || !entry->IsOpen()) break;
        ++open;
    }
    return open;
}

void LevelAutoScroller::CheckLevels() {
    if (!_Scroll.Get()) return;
    const int open = CountLeadingOpenLevels();
    // The lambdas hold a handle and look it up at each step, because the tween outlives this call.
    Handle<ScrollRect> scroll = _Scroll;
    // Four open levels scroll to 3 × 0.03 = 0.09 in 4 × 0.5 = 2 s.
    Tweens::DoFloat(
        *this, [scroll] { return scroll.Get() ? scroll->horizontalNormalizedPosition() : 0.f; },
        [scroll](float value) {
            if (ScrollRect* s = scroll.Get()) s->SetHorizontalNormalizedPosition(value);
        },
        static_cast<float>(open - 1) * kScrollPerLevel, static_cast<float>(open) * kSecondsPerLevel);
}

}  // namespace marbo::game
