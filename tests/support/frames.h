// Stepping a headless engine by frames of 1/60 s, as the app's headless runs do.
#pragma once
#include <cmath>

#include "engine/core/engine.h"

namespace marbo::test {

/// The frame step of headless runs, in seconds.
inline constexpr float kFrame = 1.f / 60;

/// Runs `n` frames of kFrame.
inline void Frames(Engine& engine, int n) {
    for (int i = 0; i < n; ++i) engine.Frame(kFrame);
}

/// Runs the frames of `seconds` (rounded to whole frames).
inline void Seconds(Engine& engine, float seconds) {
    Frames(engine, static_cast<int>(std::lround(seconds / kFrame)));
}

/// Runs the whole frames within `seconds` and one more, so a wait of `seconds` has surely ended.
inline void PastSeconds(Engine& engine, float seconds) {
    Frames(engine, static_cast<int>(seconds * 60) + 1);
}

}  // namespace marbo::test
