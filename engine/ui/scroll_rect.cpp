/*
 * Moves a content rect inside a view rect by dragging, by normalized position, and by springing or
 * gliding. The arithmetic is done in the view's own space: ComputeBounds measures both rects
 * there, CalculateOffset tells how far a shift would leave the bounds, and SetContentPosition
 * turns a view position back into anchoredPosition. Drag events move the content directly while
 * LateUpdate samples its speed; EndDrag sets m_settling, and LateUpdate then carries the motion on
 * until speed and offset are both zero.
 */
#include "engine/ui/scroll_rect.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/time/time.h"

namespace marbo {

MARBO_DEFINE_TYPE(ScrollRect)

namespace {

// Resistance grows with the pull and the result nears viewSize: in a view of 100, a pull of 100
// gives about 35.5. The sign of the pull is kept.
float RubberDelta(float overStretching, float viewSize) {
    if (viewSize <= 0) return 0;
    return (1.f - 1.f / (std::abs(overStretching) * 0.55f / viewSize + 1.f)) * viewSize *
           (overStretching < 0 ? -1.f : 1.f);
}

/// A critically damped spring towards `target`, as common engines smooth camera and scroll moves.
float SmoothDamp(float current, float target, float& speed, float smoothTime, float dt) {
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.f / smoothTime;
    const float x = omega * dt;
    const float decay = 1.f / (1.f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = current - target;
    const float temp = (speed + omega * change) * dt;
    speed = (speed - omega * temp) * decay;
    float out = target + (change + temp) * decay;
    // The step reached or passed the target, so it lands there and stops instead of swinging back.
    if ((target - current > 0) == (out > target)) {
        out = target;
        speed = 0;
    }
    return out;
}

}  // namespace

RectTransform* ScrollRect::View() const {
    if (RectTransform* v = viewport.Get()) return v;
    return gameObject().GetComponent<RectTransform>();
}

bool ScrollRect::ComputeBounds(Bounds& cb, Bounds& vb) const {
    RectTransform* c = content.Get();
    RectTransform* v = View();
    if (!c || !v) return false;
    // The view's transform must be current before the corners are brought into its space;
    // GetWorldCorners updates the content's own chain.
    v->UpdateLayout();
    const Rect vr = v->rect();
    vb = {vr.min(), vr.max()};
    const auto corners = c->GetWorldCorners();
    for (size_t i = 0; i < corners.size(); ++i) {
        const Vec2 p(v->transform().InverseTransformPoint(corners[i]));
        cb.min = i == 0 ? p : glm::min(cb.min, p);
        cb.max = i == 0 ? p : glm::max(cb.max, p);
    }
    for (int a = 0; a < 2; ++a) {
        const float excess = vb.size()[a] - cb.size()[a];
        if (excess <= 0) continue;
        // Pads small content to the view's size while its pivot edge stays put. Content at 10..50
        // with pivot 1 in a view of -50..50 has excess 60, so the centre is 30 - 60 * 0.5 = 0 and
        // the bounds become -50..50, grown only downwards.
        const float center = (cb.min[a] + cb.max[a]) * 0.5f - excess * (c->pivot[a] - 0.5f);
        cb.min[a] = center - vb.size()[a] * 0.5f;
        cb.max[a] = center + vb.size()[a] * 0.5f;
    }
    return true;
}

Vec2 ScrollRect::CalculateOffset(Vec2 delta) const {
    Vec2 offset(0, 0);
    Bounds cb, vb;
    if (movementType == MovementType::Unrestricted || !ComputeBounds(cb, vb)) return offset;
    for (int a = 0; a < 2; ++a) {
        if ((a == 0 && !horizontal) || (a == 1 && !vertical)) continue;
        // A positive maxOffset is a gap at the right or top, a negative minOffset one at the left
        // or bottom. With the view at -50..50 and content at -150..50, a delta of -20 leaves a gap
        // of 20 and returns 20. The small tolerance keeps rounding errors from counting as out of
        // bounds.
        const float maxOffset = vb.max[a] - (cb.max[a] + delta[a]);
        const float minOffset = vb.min[a] - (cb.min[a] + delta[a]);
        if (minOffset < -0.001f)
            offset[a] = minOffset;
        else if (maxOffset > 0.001f)
            offset[a] = maxOffset;
    }
    return offset;
}

Vec2 ScrollRect::ContentPosition() const {
    RectTransform* c = content.Get();
    RectTransform* v = View();
    if (!c || !v) return {0, 0};
    c->UpdateLayout();
    // This is the content's pivot in view space, so pointer deltas and offsets can be added to it
    // directly.
    return Vec2(v->transform().InverseTransformPoint(c->transform().position()));
}

void ScrollRect::SetContentPosition(Vec2 viewPosition) {
    RectTransform* c = content.Get();
    RectTransform* v = View();
    if (!c || !v) return;
    c->UpdateLayout();
    const Vec3 world = v->transform().TransformPoint(Vec3(viewPosition, 0.f));
    const Transform* parent = c->transform().parent();
    const Vec2 local(parent ? parent->InverseTransformPoint(world) : world);
    // localPosition is anchoredPosition plus a fixed reference, so the same difference moves both.
    // The layout update above makes localPosition current; the one below lets later reads in this
    // frame see the move.
    c->anchoredPosition += local - Vec2(c->transform().localPosition);
    c->UpdateLayout();
}

float ScrollRect::NormalizedPosition(int a) {
    Bounds cb, vb;
    if (!ComputeBounds(cb, vb)) return 0;
    const float hidden = cb.size()[a] - vb.size()[a];
    // Nothing to scroll, and dividing by the hidden size would be meaningless; only the side the
    // content lies on is reported.
    if (hidden <= 0.0001f) return vb.min[a] > cb.min[a] ? 1.f : 0.f;
    return (vb.min[a] - cb.min[a]) / hidden;
}

void ScrollRect::SetNormalizedPosition(int a, float value) {
    Bounds cb, vb;
    if (!ComputeBounds(cb, vb)) return;
    const float hidden = cb.size()[a] - vb.size()[a];
    Vec2 pos = ContentPosition();
    // Moving the pivot by the distance its lower edge has to travel works because the content
    // moves as a whole. With 100 hidden, a value of 0.25 puts that edge 25 below the view's.
    pos[a] += (vb.min[a] - value * hidden) - cb.min[a];
    SetContentPosition(pos);
    velocity[a] = 0;
}

float ScrollRect::horizontalNormalizedPosition() {
    return NormalizedPosition(0);
}
void ScrollRect::SetHorizontalNormalizedPosition(float value) {
    SetNormalizedPosition(0, value);
}
float ScrollRect::verticalNormalizedPosition() {
    return NormalizedPosition(1);
}
void ScrollRect::SetVerticalNormalizedPosition(float value) {
    SetNormalizedPosition(1, value);
}

void ScrollRect::SetNormalizedPosition(Vec2 v) {
    SetNormalizedPosition(0, v.x);
    SetNormalizedPosition(1, v.y);
}

void ScrollRect::StopMovement() {
    velocity = {0, 0};
    m_settling = false;
}

void ScrollRect::OnDisable() {
    m_dragging = false;
    StopMovement();
}

bool ScrollRect::HandlesPointer(PointerEventType type) const {
    return type == PointerEventType::BeginDrag || type == PointerEventType::Drag ||
           type == PointerEventType::EndDrag;
}

void ScrollRect::OnPointerEvent(PointerEventType type, const PointerEventData& data) {
    RectTransform* v = View();
    if (!v || !content) return;
    if (type == PointerEventType::BeginDrag) {
        m_dragging = true;
        m_settling = false;
        velocity = {0, 0};
        // Starts from the current position, not the press position, so the content does not jump
        // by the drag threshold.
        m_pointerStart = v->ScreenToLocal(data.position);
        m_contentStart = ContentPosition();
        m_previousPosition = m_contentStart;
        return;
    }
    if (type == PointerEventType::EndDrag) {
        m_dragging = false;
        m_settling = true;
        return;
    }
    // OnDisable clears m_dragging, so the rest of an interrupted drag is ignored until a new
    // BeginDrag.
    if (!m_dragging) return;
    // Measured from the start of the drag, so resistance does not add up from event to event and
    // the content follows the pointer back.
    Vec2 delta = v->ScreenToLocal(data.position) - m_pointerStart;
    if (!horizontal) delta.x = 0;
    if (!vertical) delta.y = 0;
    Vec2 position = m_contentStart + delta;
    const Vec2 offset = CalculateOffset(position - ContentPosition());
    // Puts the content at the edge, where a Clamped view leaves it. An Elastic view then gives
    // some of the pull back: 100 past the left edge of a 100 wide view has offset -100 and ends
    // about 35.5 past it.
    position += offset;
    if (movementType == MovementType::Elastic) {
        const Vec2 viewSize = v->size();
        for (int a = 0; a < 2; ++a)
            if (offset[a] != 0) position[a] -= RubberDelta(offset[a], viewSize[a]);
    }
    SetContentPosition(position);
}

void ScrollRect::LateUpdate() {
    const float dt = Time::unscaledDeltaTime();
    if (!content || dt <= 0) return;
    const Vec2 pos = ContentPosition();
    if (m_dragging) {
        // Blends in the newest speed, 20% of it at a dt of 0.02, to smooth out jitter; the cap at
        // 1 keeps a long frame from overshooting.
        if (inertia) velocity = glm::mix(velocity, (pos - m_previousPosition) / dt, std::min(1.f, dt * 10.f));
        m_previousPosition = pos;
        return;
    }
    // Only a finished drag gets past here, which is why positions set from code may stay outside
    // 0..1.
    if (!m_settling) return;
    const Vec2 offset = CalculateOffset({0, 0});
    Vec2 next = pos;
    for (int a = 0; a < 2; ++a) {
        if ((a == 0 && !horizontal) || (a == 1 && !vertical)) {
            velocity[a] = 0;
            continue;
        }
        // Out of bounds the spring replaces the glide but starts from its speed, so the change is
        // smooth.
        if (movementType == MovementType::Elastic && offset[a] != 0) {
            float speed = velocity[a];
            next[a] = SmoothDamp(pos[a], pos[a] + offset[a], speed, elasticity, dt);
            velocity[a] = std::abs(speed) < 1.f ? 0.f : speed;
        } else if (inertia) {
            // Raising the rate to dt makes the slowdown independent of the frame rate: at 0.135, a
            // speed of 1000 is 135 after one second.
            velocity[a] *= std::pow(decelerationRate, dt);
            if (std::abs(velocity[a]) < 1.f) velocity[a] = 0;
            next[a] += velocity[a] * dt;
        } else {
            velocity[a] = 0;
        }
    }
    if (movementType == MovementType::Clamped) next += CalculateOffset(next - pos);
    if (next != pos) SetContentPosition(next);
    // Measured again after the move. Speed alone is not enough to stop on, as a spring can be at
    // rest while still out of bounds.
    const Vec2 left = CalculateOffset({0, 0});
    if (velocity == Vec2(0, 0) && left == Vec2(0, 0)) m_settling = false;
    m_previousPosition = ContentPosition();
}

}  // namespace marbo
