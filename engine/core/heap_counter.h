#pragma once
#include <atomic>
#include <cstdint>

namespace marbo {

/// Counts heap allocations made through operator new, for the frame statistics and the tests that hold
/// frames to none. Only an executable that links a counting operator new (app/counting_new.cpp) feeds
/// it; elsewhere it stays at zero and Counting() is false.
class HeapCounter {
  public:
    /// Called by the counting operator new on every allocation; cheap and safe from any thread.
    static void Note() { Count().fetch_add(1, std::memory_order_relaxed); }
    /// Allocations so far in this process.
    static std::uint64_t Allocations() { return Count().load(std::memory_order_relaxed); }
    /// True once a counting operator new has said it is linked in.
    static bool Counting() { return Enabled().load(std::memory_order_relaxed); }
    static void SetCounting() { Enabled().store(true, std::memory_order_relaxed); }

  private:
    // Function-local statics: the counters work from the first allocation, before any other static.
    static std::atomic<std::uint64_t>& Count() {
        static std::atomic<std::uint64_t> count{0};
        return count;
    }
    static std::atomic<bool>& Enabled() {
        static std::atomic<bool> enabled{false};
        return enabled;
    }
};

}  // namespace marbo
