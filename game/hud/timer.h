#pragma once
#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/handle.h"
#include "engine/core/type_builder.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace marbo::game {

/// A countdown bar. Whenever its object is enabled it counts `startValue` game seconds down in steps of
/// kStep, emptying a filled image and showing the whole seconds left.
class Timer : public marbo::Component {
    MARBO_COMPONENT(Timer)
  public:
    /// Game seconds per countdown step.
    static constexpr float kStep = 0.05f;

    /// The countdown's length in seconds.
    float startValue = 5;
    /// A filled image; its fill fraction shows the time left over `startValue`.
    marbo::Handle<marbo::Image> timerBar;
    /// The seconds left, rounded to the nearest integer (halves to the even one).
    marbo::Handle<marbo::Text> timerText;
    /// Invoked when the countdown starts.
    marbo::Event onTimerStarted;
    /// For the scene's own use: the countdown ends without invoking it.
    marbo::Event onTimerCompleted;
    /// Seconds left.
    float _timerValue = 0;

    void OnEnable() override;

    static void Describe(marbo::TypeBuilder<Timer>& t) {
        t.Field("startValue", &Timer::startValue)
            .Field("timerBar", &Timer::timerBar)
            .Field("timerText", &Timer::timerText)
            .Field("onTimerStarted", &Timer::onTimerStarted)
            .Field("onTimerCompleted", &Timer::onTimerCompleted)
            .Field("_timerValue", &Timer::_timerValue);
    }

  private:
    marbo::Coroutine Countdown();
};

/// `value` rounded to the nearest integer, a half going to the even neighbour.
int RoundHalfToEven(float value);

}  // namespace marbo::game
