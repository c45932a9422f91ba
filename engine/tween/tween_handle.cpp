/*
 * Lets game code adjust and control a tween through its id alone. Each call looks the record up
 * again in the current TweenService, so a handle holds no pointer that could dangle, and calls on
 * an ended tween fall through without effect. Setters write straight into the record, where the
 * next step picks the values up.
 */
#include "engine/tween/tween_handle.h"

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/tween/tween_service.h"

namespace marbo {

// Null for a default handle, without a service, and for a tween that has finished but is not yet
// swept.
TweenRecord* TweenHandle::Record() const {
    if (m_id == 0) return nullptr;
    TweenService* s = TweenService::Current();
    return s ? s->Find(m_id) : nullptr;
}

TweenHandle& TweenHandle::SetEase(Ease ease) {
    if (TweenRecord* r = Record()) r->ease = ease;
    return *this;
}

TweenHandle& TweenHandle::SetDelay(float seconds) {
    // Ignored once the tween has started, as its start values have been read by then. Negative
    // delays become 0.
    if (TweenRecord* r = Record(); r && !r->started) r->delayLeft = seconds > 0.f ? seconds : 0.f;
    return *this;
}

TweenHandle& TweenHandle::SetLoops(int loops, LoopType type) {
    if (TweenRecord* r = Record()) {
        // Every negative count means endless and 0 means one round: -5 is stored as -1.
        r->loops = loops < 0 ? -1 : (loops == 0 ? 1 : loops);
        r->loopType = type;
    }
    return *this;
}

TweenHandle& TweenHandle::SetSnapping(bool snap) {
    if (TweenRecord* r = Record()) r->snapping = snap;
    return *this;
}

TweenHandle& TweenHandle::SetUnscaled(bool unscaled) {
    if (TweenRecord* r = Record()) r->unscaled = unscaled;
    return *this;
}

TweenHandle& TweenHandle::SetLink(const GameObject& object) {
    if (TweenRecord* r = Record()) {
        r->linkObject = Handle<GameObject>(&object);
        // The flag tells a link that was never set from one whose object is gone; both leave the
        // handle empty. LinkAlive depends on it.
        r->linkedToObject = true;
    }
    return *this;
}

TweenHandle& TweenHandle::SetLink(const Component& component) {
    if (TweenRecord* r = Record()) {
        r->linkComponent = Handle<Component>(&component);
        r->linkedToComponent = true;
    }
    return *this;
}

TweenHandle& TweenHandle::SetTarget(const void* target) {
    if (TweenRecord* r = Record()) r->target = target;
    return *this;
}

TweenHandle& TweenHandle::OnComplete(std::function<void()> callback) {
    if (TweenRecord* r = Record()) r->onComplete = std::move(callback);
    return *this;
}

void TweenHandle::Kill(bool complete) {
    if (TweenRecord* r = Record()) TweenService::Current()->Kill(*r, complete);
}

void TweenHandle::Pause() {
    if (TweenRecord* r = Record()) r->paused = true;
}

void TweenHandle::Play() {
    if (TweenRecord* r = Record()) r->paused = false;
}

bool TweenHandle::IsActive() const {
    const TweenRecord* r = Record();
    // The link is tested too because a tween whose object has died stays unfinished until the next
    // step notices.
    return r && r->LinkAlive();
}

bool TweenHandle::IsPlaying() const {
    const TweenRecord* r = Record();
    return r && r->LinkAlive() && !r->paused;
}

float TweenHandle::Elapsed() const {
    const TweenRecord* r = Record();
    return r ? static_cast<float>(r->elapsed) : 0.f;
}

}  // namespace marbo
