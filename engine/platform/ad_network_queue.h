#pragma once
#include <deque>
#include <functional>
#include <mutex>
#include <vector>

namespace marbo {

class Engine;

/// What a scripted ad network does with the next request: an ad, no ad, an error, or no connection.
enum class AdFill { Fill, NoFill, Fail, NoNetwork };

/// The outcomes of a stand-in network's next requests, in order; once used up, `otherwise`.
struct AdFillScript {
    std::deque<AdFill> next;
    AdFill otherwise = AdFill::Fill;
    AdFill Take() {
        if (next.empty()) return otherwise;
        AdFill f = next.front();
        next.pop_front();
        return f;
    }
};

/// Hands the ad networks' events to the main thread. A network raises an event some frames after the
/// call that caused it (as a real network answers later, from its own thread); the queue delivers it at
/// the start of a frame, before any component runs. Posting is safe from any thread.
class AdNetworkQueue {
  public:
    /// Frames between a call and the events it causes.
    int latencyFrames = 2;

    void Post(std::function<void()> event);
    /// Delivers the events that are due; called once a frame on the main thread.
    void Pump();
    bool empty() const;

    /// The queue of the current engine, installed on first use.
    static AdNetworkQueue& Current();

  private:
    struct Pending {
        int framesLeft;
        std::function<void()> event;
    };
    mutable std::mutex m_mutex;
    std::vector<Pending> m_pending;
};

/// Installs the queue as an engine service pumped at the start of every frame.
AdNetworkQueue& InstallAdNetworkQueue(Engine& engine);

}  // namespace marbo
