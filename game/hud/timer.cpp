#include "game/hud/timer.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/text/shown_number.h"

namespace marbo::game {

MARBO_DEFINE_TYPE(Timer)

int RoundHalfToEven(float value) {
    const float down = std::floor(value);
    const float rest = value - down;
    float rounded = down;
    if (rest > 0.5f || (rest == 0.5f && std::fmod(down, 2.f) != 0.f)) rounded = down + 1;
    return static_cast<int>(rounded);
}

void Timer::OnEnable() {
    // A component switched off and on again while its object stayed active still runs its first
    // countdown; one bar shows one countdown.
    StopAllCoroutines();
    onTimerStarted.Invoke();
    _timerValue = startValue;
    StartCoroutine(Countdown());
}

Coroutine Timer::Countdown() {
    while (_timerValue > 0) {
        co_await WaitForSeconds{kStep};
        _timerValue -= kStep;
        // The subtraction drifts in float, so the last step may leave the value a hair below 0.
        if (Image* bar = timerBar.Get()) bar->fillAmount = std::clamp(_timerValue / startValue, 0.f, 1.f);
        if (Text* text = timerText.Get()) text->text = ShownNumber(RoundHalfToEven(_timerValue));
    }
}

}  // namespace marbo::game
