/*
 * Computes element sizes and places from anchors and writes the places into the Transforms. size()
 * climbs the parent rects until it meets a root canvas or an element without a parent rect, and
 * AnchorReference builds on it to find where the pivot belongs. SyncTransform writes that place
 * and remembers it, so the next sync can tell a moved transform from a changed anchoredPosition.
 * The corner and bounds queries push the local rect through the world matrix.
 */
#include "engine/ui/rect_transform.h"

#include <vector>

#include "engine/core/game_object.h"
#include "engine/input/input_system.h"
#include "engine/ui/canvas.h"

namespace marbo {

MARBO_DEFINE_TYPE(RectTransform)

namespace {
Canvas* RootCanvasOn(const GameObject& o) {
    Canvas* c = o.GetComponent<Canvas>();
    return c && c->isRootCanvas() ? c : nullptr;
}
}  // namespace

RectTransform* RectTransform::parentRect() const {
    const Transform* p = transform().parent();
    return p ? p->gameObject().GetComponent<RectTransform>() : nullptr;
}

Canvas* RectTransform::rootCanvas() const {
    Canvas* found = nullptr;
    // The walk does not stop at the first canvas: the last one found is the topmost, so nested
    // canvases are passed over.
    for (const Transform* t = &transform(); t; t = t->parent())
        if (Canvas* c = t->gameObject().GetComponent<Canvas>()) found = c;
    return found;
}

Vec2 RectTransform::size() const {
    // A root canvas sets its own size; its anchors and sizeDelta are not used.
    if (const Canvas* c = RootCanvasOn(gameObject())) return c->size();
    const RectTransform* parent = parentRect();
    if (!parent) return sizeDelta;
    // With anchors 0.25 to 0.75, a parent 800 wide and a sizeDelta of -20, the width is 0.5 * 800
    // - 20 = 380.
    return (anchorMax - anchorMin) * parent->size() + sizeDelta;
}

Rect RectTransform::rect() const {
    const Vec2 s = size();
    return {-pivot.x * s.x, -pivot.y * s.y, s.x, s.y};
}

void RectTransform::SetSizeWithCurrentAnchors(RectAxis axis, float value) {
    const RectTransform* parent = parentRect();
    const Vec2 parentSize = parent ? parent->size() : Vec2(0, 0);
    const int i = axis == RectAxis::Horizontal ? 0 : 1;
    // Solves size() for sizeDelta: 300 wide with anchors 0 to 1 in a parent of 800 gives -500.
    // Without a parent rect the span is zero and sizeDelta is the size itself.
    sizeDelta[i] = value - (anchorMax[i] - anchorMin[i]) * parentSize[i];
}

void RectTransform::Stretch() {
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    sizeDelta = {0, 0};
    anchoredPosition = {0, 0};
}

Vec2 RectTransform::AnchorReference() const {
    const RectTransform* parent = parentRect();
    if (!parent) return {0, 0};
    const Rect pr = parent->rect();
    const Vec2 lo = pr.min() + anchorMin * pr.size();
    const Vec2 hi = pr.min() + anchorMax * pr.size();
    // For a parent 400 wide with pivot 0.5, anchors 0.5 to 1 give lo 0 and hi 200; a pivot of 0.25
    // then lands at 50, measured from the parent's pivot.
    return lo + (hi - lo) * pivot;
}

void RectTransform::SyncTransform() {
    Transform& t = transform();
    if (const Canvas* c = RootCanvasOn(gameObject())) {
        const InputSystem* input = InputSystem::Current();
        const Vec2 screen = input ? input->screenSize() : Vec2(1280, 720);
        const float s = c->scaleFactor();
        t.localPosition = Vec3(pivot * screen, 0.f);
        t.localScale = Vec3(s, s, 1.f);
        // This position comes from the screen, so it must not be read back as an anchored position
        // if the canvas stops being a root.
        m_synced = false;
        return;
    }
    const Vec2 reference = AnchorReference();
    const Vec2 local(t.localPosition.x, t.localPosition.y);
    // A tween or SetParent moved the transform: take its place as the new anchored position.
    if (m_synced && anchoredPosition == m_lastAnchored && local != m_lastLocal)
        anchoredPosition = local - reference;
    const Vec2 placed = anchoredPosition + reference;
    t.localPosition.x = placed.x;
    t.localPosition.y = placed.y;
    // If anchoredPosition was 10 with reference 50, the local place is 60; a tween that sets 75
    // makes the next sync read back 25.
    m_lastAnchored = anchoredPosition;
    m_lastLocal = placed;
    m_synced = true;
}

void RectTransform::UpdateLayout() {
    std::vector<RectTransform*> chain;
    for (RectTransform* r = this; r; r = r->parentRect()) chain.push_back(r);
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) (*it)->SyncTransform();
}

std::array<Vec3, 4> RectTransform::GetWorldCorners() {
    UpdateLayout();
    const Rect r = rect();
    const Mat4 m = transform().localToWorldMatrix();
    const Vec2 c[4] = {
        {r.xMin(), r.yMin()}, {r.xMin(), r.yMax()}, {r.xMax(), r.yMax()}, {r.xMax(), r.yMin()}};
    std::array<Vec3, 4> out;
    for (int i = 0; i < 4; ++i) out[static_cast<size_t>(i)] = Vec3(m * Vec4(c[i], 0.f, 1.f));
    return out;
}

Rect RectTransform::screenRect() {
    UpdateLayout();
    return CurrentScreenRect();
}

Rect RectTransform::CurrentScreenRect() const {
    const Rect r = rect();
    const Mat4 m = transform().localToWorldMatrix();
    Vec2 lo(0, 0), hi(0, 0);
    const Vec2 c[4] = {
        {r.xMin(), r.yMin()}, {r.xMin(), r.yMax()}, {r.xMax(), r.yMax()}, {r.xMax(), r.yMin()}};
    for (int i = 0; i < 4; ++i) {
        const Vec2 p(m * Vec4(c[i], 0.f, 1.f));
        // The first corner seeds the bounds; starting from (0, 0) would stretch them to the
        // screen's corner.
        lo = i == 0 ? p : glm::min(lo, p);
        hi = i == 0 ? p : glm::max(hi, p);
    }
    return Rect::MinMax(lo, hi);
}

Vec2 RectTransform::ScreenToLocal(Vec2 screen) const {
    return Vec2(transform().InverseTransformPoint(Vec3(screen, 0.f)));
}

}  // namespace marbo
