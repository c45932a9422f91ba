#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace marbo {

class Engine;

/// What the frames of a run cost, measured by the game itself: frame time, draw calls and triangles (0 in
/// headless runs, which draw nothing), heap allocations (when the executable counts them, see
/// HeapCounter) and the process's memory.
class FrameStats {
  public:
    /// Measures every frame of `engine` from now on. The object must outlive the engine's frames.
    void Attach(Engine& engine);

    struct Summary {
        int frames = 0;
        double meanFrameMs = 0, worstFrameMs = 0;
        double meanDrawCalls = 0;
        int mostDrawCalls = 0;
        double meanTriangles = 0;
        /// Allocations per frame over every frame, and over the latest frames (steady play, after loading).
        double allocationsPerFrame = 0, recentAllocationsPerFrame = 0;
        int recentFrames = 0;
        bool countingAllocations = false;
        double residentMb = 0, peakResidentMb = 0;
    };
    Summary Summarize() const;
    /// One line for the console.
    static std::string Format(const Summary& s);

    /// The process's resident and peak resident memory in MB (Linux; 0 elsewhere).
    static void ReadMemory(double& residentMb, double& peakResidentMb);

  private:
    struct Frame {
        float ms;
        int drawCalls;
        long triangles;
        std::uint64_t allocations;
    };
    void Begin();
    void End(Engine& engine);

    static constexpr std::size_t kRecent = 120;
    std::vector<Frame> m_frames;
    double m_start = 0;
    std::uint64_t m_allocationsAtStart = 0;
    bool m_inFrame = false;
};

}  // namespace marbo
