#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/tween/tween_handle.h"
#include "engine/tween/tween_record.h"

namespace marbo {

class Engine;

/// Every running tween of one engine, advanced once a frame in the tween stage. Tweens run in scaled game
/// time (standing still while the time scale is 0) unless made unscaled. A tween made during a frame takes
/// its first step in the next frame's tween stage, so it ends `delay + duration` seconds after it was made,
/// as waits of delayed sequences do. Tweens step in the order they were made, so a later tween on the same
/// value decides it.
class TweenService {
  public:
    /// The current engine's service, or nullptr when the engine has none (see InstallTweens).
    static TweenService* Current();

    /// Takes a new tween; it is stamped with a fresh id and the current frame.
    TweenHandle Add(std::unique_ptr<TweenRecord> record);
    /// The live tween with this id, or nullptr.
    TweenRecord* Find(uint64_t id) const;

    /// One frame: `scaledDt` for ordinary tweens, `unscaledDt` for unscaled ones.
    void Step(float scaledDt, float unscaledDt);

    /// Ends a tween; with `complete` it first writes its end value and runs its completion callback.
    void Kill(TweenRecord& record, bool complete);
    /// Kills every live tween whose target is `target`; returns how many.
    int KillTarget(const void* target, bool complete);
    int KillAll(bool complete);
    /// Live tweens whose target is `target`.
    int CountTarget(const void* target) const;
    int ActiveCount() const;
    /// Tweens taken so far (each one allocates its record and closures when made).
    uint64_t StartedCount() const { return m_started; }

  private:
    void Advance(TweenRecord& r, double seconds);
    void Finish(TweenRecord& r);
    void Sweep();

    std::vector<std::unique_ptr<TweenRecord>> m_tweens;  // ascending ids
    int m_depth = 0;
    uint64_t m_started = 0;
};

/// Adds the tween service to `engine` and hooks it into the tween stage. Tweens made in an engine without it
/// do nothing (and log an error once).
void InstallTweens(Engine& engine);

}  // namespace marbo
