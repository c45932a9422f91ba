/*
 * Reads and applies the timing variations a recorded solution is replayed with. ReadSolutionPaces
 * takes the swipe intervals from the comment header, RespaceSwipes spreads the swipes evenly at
 * one of them, and RetimeFrames carries a recording over to another frame length. The last two
 * return a new list and leave the given events alone, so one recording can serve many runs.
 */
#include "game/play/solution_paces.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <sstream>

namespace marbo::game {
namespace {

constexpr std::string_view kPacesKey = "paces:";
// The error text for a pace that is too short spells out 0.4 s, so the two have to change
// together.
constexpr float kHopSeconds = 0.4f;

// Carriage returns count as blanks, so scripts with Windows line ends read the same.
std::string_view Trim(std::string_view s) {
    const size_t b = s.find_first_not_of(" \t\r");
    if (b == std::string_view::npos) return {};
    return s.substr(b, s.find_last_not_of(" \t\r") - b + 1);
}

}  // namespace

// Starts from the default paces and replaces them on a valid "paces:" line; a later such line
// replaces an earlier one. On an error the defaults are still in `paces`, so callers must look at
// `error` first.
SolutionPaces ReadSolutionPaces(std::string_view text) {
    SolutionPaces result;
    int lineNumber = 0;
    while (!text.empty()) {
        const size_t end = text.find('\n');
        const std::string_view line = Trim(text.substr(0, end));
        text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
        // Blank lines are counted too, so the number in an error matches what an editor shows.
        ++lineNumber;
        if (line.empty()) continue;
        if (line.front() != '#') break;  // the header ends at the first event
        const std::string_view comment = Trim(line.substr(1));
        if (comment.substr(0, kPacesKey.size()) != kPacesKey) continue;

        const std::string where = "line " + std::to_string(lineNumber) + ": ";
        std::istringstream in{std::string(comment.substr(kPacesKey.size()))};
        std::vector<float> paces;
        std::string word;
        while (in >> word) {
            char* rest = nullptr;
            const float pace = std::strtof(word.c_str(), &rest);
            // The whole word must be a finite number: "0.6s" leaves an "s" behind and is refused,
            // as are "inf" and "nan".
            if (rest == word.c_str() || *rest != '\0' || !std::isfinite(pace)) {
                result.error = where + "pace \"" + word + "\" is not a number of seconds";
                return result;
            }
            if (pace <= kHopSeconds) {
                result.error = where + "pace " + word + " s is not longer than a hop (0.4 s)";
                return result;
            }
            paces.push_back(pace);
        }
        if (paces.empty()) {
            result.error = where + "\"paces:\" names no pace";
            return result;
        }
        result.paces = std::move(paces);
    }
    return result;
}

std::vector<ScriptedEvent> RespaceSwipes(const std::vector<ScriptedEvent>& events, float secondsPerSwipe,
                                         float frameTime) {
    std::vector<ScriptedEvent> out;
    out.reserve(events.size());
    int swipes = 0;
    int64_t firstSwipe = 0, lastOriginal = 0, lastPlaced = 0;
    for (const ScriptedEvent& e : events) {
        ScriptedEvent placed = e;
        if (e.event.kind == InputEventKind::Swipe) {
            if (swipes == 0) firstSwipe = e.frame;
            // Counted from the first swipe and not from the previous one, so rounding does not add
            // up. At 0.6 s and 1/60 s frames, swipes recorded at 60, 100 and 170 move to 60, 96
            // and 132.
            placed.frame = firstSwipe + std::llround(swipes * secondsPerSwipe / frameTime);
            lastOriginal = e.frame;
            lastPlaced = placed.frame;
            ++swipes;
        } else if (swipes > 0) {
            // A tap recorded at 110, ten frames after the swipe at 100, lands at 106 when that
            // swipe moves to 96.
            placed.frame = lastPlaced + (e.frame - lastOriginal);
        }
        out.push_back(placed);
    }
    // Moving swipes closer can put an event behind the next swipe: a tap 100 frames after the
    // first one stays at 160 while the second swipe moves to 96. The stable sort keeps the
    // recorded order within a frame.
    std::stable_sort(out.begin(), out.end(),
                     [](const ScriptedEvent& a, const ScriptedEvent& b) { return a.frame < b.frame; });
    return out;
}

std::vector<ScriptedEvent> RetimeFrames(const std::vector<ScriptedEvent>& events, float frameTime) {
    std::vector<ScriptedEvent> out;
    out.reserve(events.size());
    int64_t lastOriginal = 0, lastPlaced = 0;
    for (const ScriptedEvent& e : events) {
        ScriptedEvent placed = e;
        // Frame 1 is time zero, hence the shift by one: recorded frame 61 becomes 31 at 1/30 s and
        // 121 at 1/120 s. At 1/30 s, a press at 10 and a release at 11 both round to 6, so the
        // release is pushed to 7.
        placed.frame = 1 + std::llround(double(e.frame - 1) * kRecordedFrameTime / frameTime);
        // A press and its release a frame apart must not fall into one longer frame.
        if (!out.empty() && e.frame > lastOriginal) placed.frame = std::max(placed.frame, lastPlaced + 1);
        // Events recorded in one frame stay together, even when the first of them was pushed back.
        if (!out.empty() && e.frame == lastOriginal) placed.frame = lastPlaced;
        lastOriginal = e.frame;
        lastPlaced = placed.frame;
        out.push_back(placed);
    }
    return out;
}

}  // namespace marbo::game
