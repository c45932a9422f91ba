/*
 * Hooks two engine stages around every frame, keeps one record per frame and reduces the records
 * to averages and peaks on request. Begin stores a start time and a heap count; End turns them
 * into a record with the renderer's counters, and the following Begin corrects that record's
 * allocation count. Summarize reads the records without changing them, and Format prints its
 * result.
 */
#include "engine/render/frame_stats.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>

#include "engine/core/engine.h"
#include "engine/core/heap_counter.h"
#include "engine/render/renderer.h"

namespace marbo {
namespace {

double NowMs() {
    using namespace std::chrono;
    return duration<double, std::milli>(steady_clock::now().time_since_epoch()).count();
}

}  // namespace

void FrameStats::Attach(Engine& engine) {
    // Room for 65,536 frames, about 18 minutes at 60 a second, so adding a record does not
    // allocate inside the frames being measured.
    m_frames.reserve(1 << 16);
    engine.AddStage(Stage::BeforeFrame, "frame-stats-begin", [this](float) { Begin(); });
    engine.AddStage(Stage::AfterFrame, "frame-stats-end", [this, &engine](float) { End(engine); });
}

void FrameStats::Begin() {
    const std::uint64_t now = HeapCounter::Allocations();
    // Allocations are counted from one frame's start to the next, so presenting the frame counts too.
    if (!m_frames.empty() && !m_inFrame) m_frames.back().allocations = now - m_allocationsAtStart;
    m_allocationsAtStart = now;
    m_start = NowMs();
    m_inFrame = true;
}

void FrameStats::End(Engine& engine) {
    // An End with no Begin before it has no start to measure from, so it records nothing.
    if (!m_inFrame) return;
    m_inFrame = false;
    // This allocation count is provisional: the next Begin replaces it with one that runs up to
    // that moment. The newest record may still hold the shorter count when a summary is made.
    Frame f{float(NowMs() - m_start), 0, 0, HeapCounter::Allocations() - m_allocationsAtStart};
    if (const Renderer* r = engine.Service<Renderer>()) {
        f.drawCalls = r->stats().drawCalls;
        f.triangles = r->stats().triangles;
    }
    // Past the reserve, keep measuring but forget the oldest half rather than grow inside a frame.
    if (m_frames.size() == m_frames.capacity())
        m_frames.erase(m_frames.begin(), m_frames.begin() + std::ptrdiff_t(m_frames.size() / 2));
    m_frames.push_back(f);
}

FrameStats::Summary FrameStats::Summarize() const {
    Summary s;
    s.frames = int(m_frames.size());
    s.countingAllocations = HeapCounter::Counting();
    ReadMemory(s.residentMb, s.peakResidentMb);
    // Memory and the counting flag are filled in before this return, so a run without frames still
    // reports them, and the divisions below never see zero.
    if (m_frames.empty()) return s;
    double ms = 0, draws = 0, triangles = 0, allocations = 0, recent = 0;
    // With 500 records the recent window starts at index 380; with 50 it starts at 0 and covers
    // them all.
    const std::size_t recentFrom = m_frames.size() > kRecent ? m_frames.size() - kRecent : 0;
    for (std::size_t i = 0; i < m_frames.size(); ++i) {
        const Frame& f = m_frames[i];
        ms += f.ms;
        s.worstFrameMs = std::max(s.worstFrameMs, double(f.ms));
        draws += f.drawCalls;
        s.mostDrawCalls = std::max(s.mostDrawCalls, f.drawCalls);
        triangles += double(f.triangles);
        allocations += double(f.allocations);
        if (i >= recentFrom) recent += double(f.allocations);
    }
    const double n = double(m_frames.size());
    s.meanFrameMs = ms / n;
    s.meanDrawCalls = draws / n;
    s.meanTriangles = triangles / n;
    s.allocationsPerFrame = allocations / n;
    s.recentFrames = int(m_frames.size() - recentFrom);
    s.recentAllocationsPerFrame = recent / double(s.recentFrames);
    return s;
}

std::string FrameStats::Format(const Summary& s) {
    char allocations[128];
    if (s.countingAllocations)
        std::snprintf(allocations, sizeof allocations,
                      "%.2f heap allocations per frame (%.2f over the last %d)", s.allocationsPerFrame,
                      s.recentAllocationsPerFrame, s.recentFrames);
    else
        std::snprintf(allocations, sizeof allocations, "heap allocations not counted");
    char line[512];
    std::snprintf(
        line, sizeof line,
        "Stats: %d frames; frame %.3f ms mean, %.3f ms worst; %.1f draw calls (most %d); %.0f triangles; "
        "%s; memory %.1f MB (peak %.1f MB)",
        s.frames, s.meanFrameMs, s.worstFrameMs, s.meanDrawCalls, s.mostDrawCalls, s.meanTriangles,
        allocations, s.residentMb, s.peakResidentMb);
    return line;
}

void FrameStats::ReadMemory(double& residentMb, double& peakResidentMb) {
    residentMb = peakResidentMb = 0;
    std::ifstream status("/proc/self/status");
    std::string key;
    double kb = 0;
    std::string unit;
    // Reads one label at a time and skips unwanted lines to their newline. For the two wanted ones
    // the number and unit are consumed, and 204800 kB becomes 200 MB. If the file cannot be
    // opened, the loop does not run and both results stay 0.
    while (status >> key) {
        if (key == "VmRSS:" && status >> kb >> unit)
            residentMb = kb / 1024.0;
        else if (key == "VmHWM:" && status >> kb >> unit)
            peakResidentMb = kb / 1024.0;
        else
            status.ignore(1 << 12, '\n');
    }
}

}  // namespace marbo
