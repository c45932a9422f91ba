/*
 * Owns the running tweens and moves them forward once per engine frame. Step uses up any delay,
 * then Advance captures the start values, turns elapsed time into eased progress, applies it and
 * calls Finish at the end. Callbacks may add or kill tweens in the middle of this, so records are
 * only flagged as finished while m_depth is above zero and Sweep erases them afterwards. The list
 * stays sorted by id, which Find relies on.
 */
#include "engine/tween/tween_service.h"

#include <algorithm>
#include <cmath>

#include "engine/core/engine.h"
#include "engine/time/time.h"

namespace marbo {
namespace {
// Frame times are summed in double, but 24 frames of (float) 1/60 can still fall a hair short of 0.4 s.
constexpr double kEndSlack = 1e-6;

uint64_t NextId() {
    static uint64_t next = 1;  // unique across engines, so a stale handle never finds a newer tween
    return next++;
}

// Linear progress of one round at `elapsed` seconds, and whether the whole tween has played.
float RoundProgress(const TweenRecord& r, double elapsed, bool& done) {
    // Avoids dividing by a zero duration. A finite tween ends at once, at 0 if its last Yoyo round
    // runs backwards; an endless one holds at 1.
    if (r.duration <= 0.f) {
        done = r.loops >= 0;
        if (!done) return 1.f;
        return (r.loopType == LoopType::Yoyo && r.loops % 2 == 0) ? 0.f : 1.f;
    }
    const double total = r.loops < 0 ? INFINITY : double(r.duration) * r.loops;
    done = elapsed + kEndSlack >= total;
    int64_t round;
    double p;
    if (done) {
        // Elapsed time may lie past the end, so the last round is set directly: two Yoyo rounds
        // use round 1 and finish back at 0.
        round = r.loops - 1;
        p = 1.0;
    } else {
        // With a duration of 2 and 2.5 s elapsed, round is 1 and p is 0.25, which Yoyo turns into
        // 0.75.
        round = static_cast<int64_t>(std::floor(elapsed / r.duration));
        p = (elapsed - double(round) * r.duration) / r.duration;
    }
    if (r.loopType == LoopType::Yoyo && round % 2 == 1) p = 1.0 - p;
    return static_cast<float>(std::clamp(p, 0.0, 1.0));
}
}  // namespace

TweenService* TweenService::Current() {
    return Engine::HasCurrent() ? Engine::Current().Service<TweenService>() : nullptr;
}

TweenHandle TweenService::Add(std::unique_ptr<TweenRecord> record) {
    record->id = NextId();
    ++m_started;
    record->createdFrame = Time::Current() ? Time::Current()->frameCount : 0;
    const uint64_t id = record->id;
    // Ids only grow, so appending keeps the list sorted. Records are held by pointer and keep
    // their address when the vector grows.
    m_tweens.push_back(std::move(record));
    return TweenHandle(id);
}

TweenRecord* TweenService::Find(uint64_t id) const {
    auto it = std::lower_bound(m_tweens.begin(), m_tweens.end(), id,
                               [](const std::unique_ptr<TweenRecord>& r, uint64_t v) { return r->id < v; });
    if (it == m_tweens.end() || (*it)->id != id || (*it)->finished) return nullptr;
    return it->get();
}

void TweenService::Step(float scaledDt, float unscaledDt) {
    const int64_t frame = Time::Current() ? Time::Current()->frameCount : 0;
    ++m_depth;
    // Index loop over the tweens that existed when the step began: callbacks may add tweens.
    const size_t n = m_tweens.size();
    for (size_t i = 0; i < n; ++i) {
        TweenRecord* r = m_tweens[i].get();
        if (r->finished) continue;
        if (!r->LinkAlive()) {
            r->finished = true;
            continue;
        }
        // A tween does not advance in the frame it was created. Pausing also freezes a remaining
        // delay.
        if (r->paused || r->createdFrame == frame) continue;
        double dt = r->unscaled ? unscaledDt : scaledDt;
        if (r->delayLeft > 0.f) {
            if (dt < r->delayLeft) {
                r->delayLeft -= static_cast<float>(dt);
                continue;
            }
            // The rest of the frame counts as play time: a 0.25 s delay met by a 0.5 s frame
            // starts the tween with 0.25 s played.
            dt -= r->delayLeft;
            r->delayLeft = 0.f;
        }
        Advance(*r, dt);
    }
    --m_depth;
    Sweep();
}

void TweenService::Advance(TweenRecord& r, double seconds) {
    if (!r.started) {
        // Captured only now, so movement during the delay is reflected in the start values.
        r.started = true;
        if (r.capture) r.capture();
    }
    r.elapsed += seconds;
    bool done = false;
    const float p = RoundProgress(r, r.elapsed, done);
    if (r.apply) r.apply(EaseValue(r.ease, p), r.snapping);
    if (done) Finish(r);
}

void TweenService::Finish(TweenRecord& r) {
    // Set before the callback runs, so a Kill on this tween from inside it does nothing.
    r.finished = true;
    if (!r.onComplete) return;
    // Moved to a local so that whatever the callback captured is released when this returns.
    std::function<void()> callback = std::move(r.onComplete);
    r.onComplete = nullptr;
    callback();
}

// The raised depth keeps `r` alive through its callbacks. The Sweep at the end may free it, so
// callers must not use the record afterwards unless they hold m_depth themselves.
void TweenService::Kill(TweenRecord& r, bool complete) {
    if (r.finished) return;
    ++m_depth;
    // With a dead link even a completing kill skips `apply`, which might write to the destroyed
    // object.
    if (!complete || !r.LinkAlive()) {
        r.finished = true;
    } else {
        if (!r.started) {
            r.started = true;
            if (r.capture) r.capture();
        }
        bool done = false;
        // Infinite elapsed time selects the final round, so an even Yoyo count still ends at the
        // start value. Endless tweens have no last round and jump to 1.
        const float p = r.loops < 0 ? 1.f : RoundProgress(r, INFINITY, done);
        if (r.apply) r.apply(EaseValue(r.ease, p), r.snapping);
        Finish(r);
    }
    --m_depth;
    Sweep();
}

int TweenService::KillTarget(const void* target, bool complete) {
    if (!target) return 0;
    ++m_depth;
    int count = 0;
    // The size is read anew each turn, so matching tweens added by a completion callback are
    // killed as well. The held depth keeps Kill from erasing entries under the index.
    for (size_t i = 0; i < m_tweens.size(); ++i) {
        TweenRecord* r = m_tweens[i].get();
        if (r->finished || r->target != target) continue;
        Kill(*r, complete);
        ++count;
    }
    --m_depth;
    Sweep();
    return count;
}

int TweenService::KillAll(bool complete) {
    ++m_depth;
    int count = 0;
    for (size_t i = 0; i < m_tweens.size(); ++i) {
        if (m_tweens[i]->finished) continue;
        Kill(*m_tweens[i], complete);
        ++count;
    }
    --m_depth;
    Sweep();
    return count;
}

// Leaves out tweens with a dead link even before a step has flagged them.
int TweenService::CountTarget(const void* target) const {
    return static_cast<int>(std::count_if(m_tweens.begin(), m_tweens.end(), [&](const auto& r) {
        return !r->finished && r->target == target && r->LinkAlive();
    }));
}

int TweenService::ActiveCount() const {
    return static_cast<int>(std::count_if(m_tweens.begin(), m_tweens.end(),
                                          [](const auto& r) { return !r->finished && r->LinkAlive(); }));
}

void TweenService::Sweep() {
    if (m_depth > 0) return;  // records stay put while a step or a kill loop walks them
    std::erase_if(m_tweens, [](const std::unique_ptr<TweenRecord>& r) { return r->finished; });
}

void InstallTweens(Engine& engine) {
    // Makes a repeated call harmless: a second stage would advance every tween twice per frame.
    if (engine.Service<TweenService>()) return;
    TweenService& service = engine.AddService(std::make_unique<TweenService>());
    // The stage keeps a reference, so the service must live as long as the stage can run.
    engine.AddStage(Stage::Tweens, "tweens",
                    [&service](float dt) { service.Step(dt, Time::Current()->unscaledDeltaTime); });
}

}  // namespace marbo
