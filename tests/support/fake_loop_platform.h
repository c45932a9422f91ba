// A clock, an event queue and waits of the test's own for the real-time loop: a minute of resting runs in no
// time, and an event comes exactly when the test says.
#pragma once
#include <SDL2/SDL.h>

#include <algorithm>
#include <deque>
#include <utility>
#include <vector>

#include "engine/render/loop_platform.h"

namespace marbo::test {

class FakeLoopPlatform : public LoopPlatform {
  public:
    /// Seconds on the fake clock.
    double now = 0;
    /// How far each reading moves the clock on (the loop's own work takes time too).
    double readCost = 0.0002;
    /// What each WaitForEvent asked for.
    std::vector<double> waits;

    /// Queues `event` to come at `at` seconds (events keep the order they are queued in).
    void Post(double at, const SDL_Event& event) { m_events.push_back({at, event}); }
    bool pending() const { return !m_events.empty(); }

    double Now() override {
        now += readCost;
        return now;
    }
    bool PollEvent(SDL_Event& event) override {
        if (m_events.empty() || m_events.front().first > now) return false;
        event = m_events.front().second;
        m_events.pop_front();
        return true;
    }
    void WaitForEvent(double seconds) override {
        waits.push_back(seconds);
        double until = now + std::max(seconds, 0.0);
        if (!m_events.empty()) until = std::min(until, std::max(now, m_events.front().first));
        now = until;
    }
    void Sleep(double seconds) override { now += std::max(seconds, 0.0); }

  private:
    std::deque<std::pair<double, SDL_Event>> m_events;
};

}  // namespace marbo::test
