/*
 * Holds callbacks for a few frames, then runs them on the thread that calls Pump. The mutex guards
 * the pending list, and installation hooks Pump into the engine's Input stage.
 */
#include "engine/platform/ad_network_queue.h"

#include "engine/core/engine.h"

namespace marbo {

void AdNetworkQueue::Post(std::function<void()> event) {
    std::lock_guard lock(m_mutex);
    // The latency is fixed here, so changing latencyFrames later affects only new events.
    m_pending.push_back({latencyFrames, std::move(event)});
}

void AdNetworkQueue::Pump() {
    std::vector<std::function<void()>> due;
    {
        std::lock_guard lock(m_mutex);
        for (auto it = m_pending.begin(); it != m_pending.end();) {
            // Counts down before testing: with latency 2 an event runs in the second Pump after
            // posting, with 1 or 0 in the next.
            if (--it->framesLeft <= 0) {
                due.push_back(std::move(it->event));
                it = m_pending.erase(it);
            } else {
                ++it;
            }
        }
    }
    // Run outside the lock: an event may post the next one.
    for (auto& e : due) e();
}

bool AdNetworkQueue::empty() const {
    std::lock_guard lock(m_mutex);
    return m_pending.empty();
}

AdNetworkQueue& AdNetworkQueue::Current() {
    return InstallAdNetworkQueue(Engine::Current());
}

AdNetworkQueue& InstallAdNetworkQueue(Engine& engine) {
    // Returning early avoids adding a second stage, which would count events down twice a frame.
    if (AdNetworkQueue* existing = engine.Service<AdNetworkQueue>()) return *existing;
    AdNetworkQueue& queue = engine.AddService(std::make_unique<AdNetworkQueue>());
    AdNetworkQueue* raw = &queue;
    engine.AddStage(Stage::Input, "ads", [raw](float) { raw->Pump(); });
    return queue;
}

}  // namespace marbo
