/*
 * Measures frame steps and works out cap waits from one shared time, m_last, the start of the
 * latest frame, which BeginFrame sets and WaitLeft reads.
 */
#include "engine/render/frame_pacer.h"

#include <algorithm>
#include <cstdlib>

#include "engine/core/log.h"

namespace marbo {
namespace {

constexpr int kChoices[] = {30, 60, 120};
// Vsync that keeps frames shorter than this over a whole second is not waiting for a display.
constexpr double kFastestPacedFrame = 1.0 / 250.0;

}  // namespace

int FramePacer::OfferedCap(int framesPerSecond) {
    if (framesPerSecond <= 0) return 0;
    int best = kChoices[0];
    // The strict comparison gives a tie to the lower choice: 45 becomes 30 and 90 becomes 60.
    for (int c : kChoices)
        if (std::abs(c - framesPerSecond) < std::abs(best - framesPerSecond)) best = c;
    return best;
}

double FramePacer::BeginFrame(double now) {
    if (!m_started) {
        m_started = true;
        m_last = now;
        if (m_frames == 0) m_firstFrame = now;
        return 0;
    }
    const double dt = std::clamp(now - m_last, 0.0, kLongestFrame);
    m_last = now;
    // Counting stops once vsync is given up, and nothing turns it back on.
    if (m_vsync && ++m_frames == 250 && now - m_firstFrame < 250 * kFastestPacedFrame) {
        m_vsync = false;
        Log::Info("vsync does not pace the frames here; the frame-rate cap does");
    }
    return dt;
}

double FramePacer::WaitLeft(double now, int cap) const {
    if (m_vsync || cap <= 0 || !m_started) return 0;
    // At cap 60, 10 ms into a frame leaves about 6.7 ms.
    return std::max(0.0, m_last + 1.0 / cap - now);
}

}  // namespace marbo
