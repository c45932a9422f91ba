#pragma once
#include <cstdint>

namespace marbo {

/// The clock's state; the engine advances it, components read it through Time.
struct TimeState {
    double time = 0;          // game time, follows the time scale
    double unscaledTime = 0;  // time since start, ignoring the scale
    double fixedTime = 0;     // game time at the current or last physics step
    float deltaTime = 0;
    float unscaledDeltaTime = 0;
    float smoothDeltaTime = 0;
    float fixedDeltaTime = 0.02f;
    float timeScale = 1;
    float maximumDeltaTime = 1.f / 3.f;  // caps physics catch-up after a long frame
    double physicsAccumulator = 0;
    int64_t frameCount = 0;
    int64_t physicsStepCount = 0;
    bool inFixedTimeStep = false;
};

/// Read access to the engine clock, as components use it.
class Time {
public:
    /// Scaled frame time in seconds (0 while the time scale is 0); the physics step inside FixedUpdate.
    static float deltaTime();
    static float unscaledDeltaTime();
    static float smoothDeltaTime();
    static float fixedDeltaTime();
    static void SetFixedDeltaTime(float seconds);
    static float timeScale();
    /// Sets the time scale; it carries over scene loads. Negative values count as 0.
    static void SetTimeScale(float scale);
    static float time();
    static double timeAsDouble();
    static float unscaledTime();
    static float fixedTime();
    /// Real seconds since start (in headless runs the sum of the fixed unscaled frame times).
    static float realtimeSinceStartup();
    static int frameCount();
    static bool inFixedTimeStep();

    static TimeState*& Current();
};

}  // namespace marbo
