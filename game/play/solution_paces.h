#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/input_script.h"

namespace marbo::game {

/// Seconds between swipes at which every solution is replayed besides its recorded timing: from a quick
/// player to a slow one.
inline const std::vector<float> kHumanPaces{0.45f, 0.6f, 0.8f, 1.0f, 1.2f};

/// The frame time solutions are recorded at, and the others every solution is also replayed at.
inline constexpr float kRecordedFrameTime = 1.f / 60.f;
inline const std::vector<float> kOtherFrameTimes{1.f / 30.f, 1.f / 120.f};

/// The paces a solution is replayed at, or the error in its header.
struct SolutionPaces {
    std::vector<float> paces = kHumanPaces;
    std::string error;
};

/// Reads the paces a solution holds for from its header: a comment line before the first event,
///
///     # paces: 0.6 0.8 1.0
///
/// lists them in seconds between swipes (each more than a hop's 0.4 s) and replaces the default
/// `kHumanPaces`; a board with timing uses it to name the paces its solution wins at. Without one, the
/// solution must hold for every default pace.
SolutionPaces ReadSolutionPaces(std::string_view scriptText);

/// The script with its swipes re-spaced evenly `secondsPerSwipe` apart, the first where it was; any
/// other event keeps its distance from the swipe before it. `frameTime` is the length of a frame.
std::vector<ScriptedEvent> RespaceSwipes(const std::vector<ScriptedEvent>& events, float secondsPerSwipe,
                                         float frameTime);

/// The script recorded at `kRecordedFrameTime` moved to frames of `frameTime`: each event at the frame that
/// begins at its recorded time, and never in the same frame as an event recorded in an earlier one.
std::vector<ScriptedEvent> RetimeFrames(const std::vector<ScriptedEvent>& events, float frameTime);

}  // namespace marbo::game
