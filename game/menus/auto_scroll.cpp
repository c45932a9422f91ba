/*
 * Start picks one of two tweens, both aimed relative to the widget's current local position.
 */
#include "game/menus/auto_scroll.h"

#include "engine/tween/tweens.h"

namespace marbo::game {

MARBO_DEFINE_TYPE(AutoScroll)

void AutoScroll::Start() {
    if (vertical) {
        StartCoroutine(ScrollUp());
        return;
    }
    Tweens::DoLocalMoveX(transform(), transform().localPosition.x - 80.f, 2.f).SetEase(Ease::InOutSine);
}

Coroutine AutoScroll::ScrollUp() {
    co_await WaitForSeconds{1.f};
    // The height is read after the pause, so a move made during that second shifts the end point
    // too.
    Tweens::DoLocalMoveY(transform(), transform().localPosition.y + 126.f, 15.f).SetEase(Ease::Linear);
}

}  // namespace marbo::game
