#pragma once
#include <cstdint>
#include <functional>

#include "engine/tween/ease.h"
#include "engine/tween/tween_record.h"

namespace marbo {

class Component;
class GameObject;

/// A reference to a tween made by one of the `Tweens` operations. Setters return the handle so calls chain:
/// `Tweens::DoMoveY(t, 2, 0.7f).SetEase(Ease::Linear).OnComplete([] { ... });`. A handle outliving its tween
/// reads inactive and its setters do nothing.
class TweenHandle {
  public:
    TweenHandle() = default;
    explicit TweenHandle(uint64_t id) : m_id(id) {}

    TweenHandle& SetEase(Ease ease);
    /// Waits this many seconds (of the tween's clock) before starting; start values are read when it starts.
    TweenHandle& SetDelay(float seconds);
    /// Plays `loops` rounds (-1 for ever); `Yoyo` plays every second round backwards.
    TweenHandle& SetLoops(int loops, LoopType type = LoopType::Restart);
    /// Rounds every written value to whole units.
    TweenHandle& SetSnapping(bool snap);
    /// true: runs on unscaled real time, so it keeps playing while the time scale is 0.
    TweenHandle& SetUnscaled(bool unscaled);
    /// Ends the tween silently once `object` (or `component`) is destroyed.
    TweenHandle& SetLink(const GameObject& object);
    TweenHandle& SetLink(const Component& component);
    /// What `Tweens::Kill(target)` matches for this tween.
    TweenHandle& SetTarget(const void* target);
    /// Called once, in the tween stage of the frame the tween ends (or at once by `Kill(true)`); never called
    /// when the tween is killed without completing or its linked object is destroyed.
    TweenHandle& OnComplete(std::function<void()> callback);

    /// Stops the tween; with `complete` it first jumps to its end value and runs its completion callback.
    void Kill(bool complete = false);
    void Pause();
    void Play();

    /// True until the tween has completed or been killed.
    bool IsActive() const;
    /// Active and not paused.
    bool IsPlaying() const;
    /// Seconds played since the tween started (delay excluded), 0 when inactive.
    float Elapsed() const;
    uint64_t id() const { return m_id; }

  private:
    TweenRecord* Record() const;
    uint64_t m_id = 0;
};

}  // namespace marbo
