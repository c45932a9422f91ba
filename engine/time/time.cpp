/*
 * Gives components their view of the engine clock by reading the TimeState that Time::Current
 * points to. Nothing here advances the clock or asks the system for the time, so values hold until
 * that state changes. An engine must have set the pointer before any accessor except Current is
 * used.
 */
#include "engine/time/time.h"

#include <cassert>

namespace marbo {
namespace {
TimeState& S() {
    assert(Time::Current() && "no engine is running");
    return *Time::Current();
}
}  // namespace

TimeState*& Time::Current() {
    static TimeState* current = nullptr;
    return current;
}

// Game code can use the same call in both places: during a physics step it yields the step length
// instead of the frame's.
float Time::deltaTime() { return S().inFixedTimeStep ? S().fixedDeltaTime : S().deltaTime; }
float Time::unscaledDeltaTime() { return S().unscaledDeltaTime; }
float Time::smoothDeltaTime() { return S().smoothDeltaTime; }
float Time::fixedDeltaTime() { return S().fixedDeltaTime; }
void Time::SetFixedDeltaTime(float seconds) {
    // Zero or negative steps are ignored and the previous step length stays.
    if (seconds > 0) S().fixedDeltaTime = seconds;
}
float Time::timeScale() { return S().timeScale; }
void Time::SetTimeScale(float scale) { S().timeScale = scale < 0 ? 0 : scale; }
float Time::time() { return static_cast<float>(S().inFixedTimeStep ? S().fixedTime : S().time); }
double Time::timeAsDouble() { return S().inFixedTimeStep ? S().fixedTime : S().time; }
float Time::unscaledTime() { return static_cast<float>(S().unscaledTime); }
float Time::fixedTime() { return static_cast<float>(S().fixedTime); }
float Time::realtimeSinceStartup() { return static_cast<float>(S().unscaledTime); }
int Time::frameCount() { return static_cast<int>(S().frameCount); }
bool Time::inFixedTimeStep() { return S().inFixedTimeStep; }

}  // namespace marbo
