/*
 * Moves a keyboard focus over the widgets on screen, presses the focused one and draws a ring
 * around it. Step runs once a frame: a real pointer press hides the ring, then the arrow is read,
 * and GUI buttons added since the last step take the whole frame if there are any. Otherwise the
 * focus is kept on a reachable widget, moved or nudged, submitted, and the ring drawn. Candidates
 * decides what is reachable for moving, going back and refocusing. Both kinds of button share the
 * ring flag, while the remembered and awaited handles decide where a lost focus goes.
 */
#include "engine/ui/focus_navigator.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/input/input_system.h"
#include "engine/time/time.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_system.h"

namespace marbo {
namespace {

constexpr Color kRingColor{1.f, 0.82f, 0.4f, 1.f};
// How many widgets the focus remembers to come back to; pages nest only a few deep.
constexpr size_t kRemembered = 8;

// A hit on a child, such as a label, counts as a hit on the widget; a null hit counts as none.
bool IsSelfOrBelow(const GameObject* hit, const GameObject& widget) {
    for (const Transform* t = hit ? &hit->transform() : nullptr; t; t = t->parent())
        if (&t->gameObject() == &widget) return true;
    return false;
}

}  // namespace

std::vector<FocusNavigator::Candidate> FocusNavigator::Candidates() {
    std::vector<Candidate> out;
    if (!Engine::HasCurrent()) return out;
    // The rects and raycasts below read laid-out positions, so the layout has to be current first.
    m_ui.UpdateLayout();
    const Vec2 screen = InputSystem::Current() ? InputSystem::Current()->screenSize() : Vec2(1280, 720);
    const Rect view{0, 0, screen.x, screen.y};
    std::vector<Selectable*> widgets;
    Engine::Current().world().ForEachLive([&widgets](Component& c) {
        if (auto* s = dynamic_cast<Selectable*>(&c);
            s && s->focusable && s->isActiveAndEnabled() && s->IsInteractable())
            widgets.push_back(s);
    });
    for (Selectable* s : widgets)
        if (const std::optional<Rect> r = ReachableRect(*s, view)) out.push_back({s, *r});
    return out;
}

// Only the centre is tested. A widget partly off screen still counts while its centre shows, and
// one whose centre is covered by something else does not. The layout must be up to date before the
// call.
std::optional<Rect> FocusNavigator::ReachableRect(Selectable& s, const Rect& view) {
    RectTransform* rt = s.gameObject().GetComponent<RectTransform>();
    if (!rt) return std::nullopt;
    const Rect r = rt->CurrentScreenRect();
    if (r.width <= 0 || r.height <= 0 || !view.Contains(r.center())) return std::nullopt;
    if (!IsSelfOrBelow(m_ui.Raycast(r.center()), s.gameObject())) return std::nullopt;
    return r;
}

bool FocusNavigator::HasCandidates() {
    return !m_guiShown.empty() || !Candidates().empty();
}

// A hidden or disabled widget gives nullptr here but stays in m_focused, because Keep still needs
// it to find its panel.
Selectable* FocusNavigator::focused() const {
    Selectable* s = m_focused.Get();
    return s && s->isActiveAndEnabled() ? s : nullptr;
}

// Also switches the ring on, or off for nullptr. Keep assigns m_focused directly instead, so that
// losing every widget does not end ring mode.
void FocusNavigator::SetFocus(Selectable* s) {
    m_focused = s;
    m_ringShown = s != nullptr;
}

// Expects a direction of length 1 along one axis, with y pointing up. Returns an index into
// targets, or -1 when nothing lies that way.
int FocusNavigator::Neighbour(const Rect& from, Vec2 direction, const std::vector<Rect>& targets) {
    const Vec2 c = from.center();
    const Vec2 across{-direction.y, direction.x};
    int best = -1;
    float bestScore = std::numeric_limits<float>::max();
    for (size_t i = 0; i < targets.size(); ++i) {
        const Vec2 v = targets[i].center() - c;
        const float along = glm::dot(v, direction);
        const float side = std::abs(glm::dot(v, across));
        // Within about 63 degrees of the arrow: a widget far off to the side is not "that way".
        if (along <= 1.f || side > 2.f * along) continue;
        // Sideways distance costs double: going right, a target at (100, 0) from the centre scores
        // 100 and beats a nearer one at (60, 30), which scores 120. On a tie the earlier target
        // wins.
        const float score = along + 2.f * side;
        if (score < bestScore) {
            bestScore = score;
            best = static_cast<int>(i);
        }
    }
    return best;
}

// The list must not be empty, since the search starts from its first entry; callers check this.
// Equal distances keep the earlier candidate.
Selectable* FocusNavigator::NearestTheCentre(const std::vector<Candidate>& candidates) {
    const Vec2 centre = InputSystem::Current() ? InputSystem::Current()->screenSize() * 0.5f : Vec2(640, 360);
    const Candidate* nearest = &candidates.front();
    for (const Candidate& c : candidates)
        if (glm::length(c.rect.center() - centre) < glm::length(nearest->rect.center() - centre))
            nearest = &c;
    return nearest->selectable;
}

void FocusNavigator::Move(Vec2 direction) {
    const std::vector<Candidate> candidates = Candidates();
    if (candidates.empty()) return;
    Selectable* current = focused();
    const Candidate* here = nullptr;
    for (const Candidate& c : candidates)
        if (c.selectable == current) here = &c;
    if (!here || !m_ringShown) {
        // The first press shows where the focus is (or puts it nearest the centre) without moving it.
        if (!here) current = NearestTheCentre(candidates);
        SetFocus(current);
        return;
    }
    // Also serves the second search after a scroll: the arrow is then still measured from where
    // the widget was before the content moved.
    const Rect from = here->rect;
    if (MoveAmong(candidates, current, from, direction)) return;
    // At the edge of a scroll view the arrow scrolls it on and looks again.
    if (ScrollOn(*current, direction)) MoveAmong(Candidates(), current, from, direction);
}

bool FocusNavigator::MoveAmong(const std::vector<Candidate>& candidates, Selectable* current,
                               const Rect& from, Vec2 direction) {
    // The two vectors run in parallel, so the index found among the rects also picks the widget.
    // Leaving out the current one matters after a scroll, when its own new rect could be the best
    // match.
    std::vector<Rect> others;
    std::vector<Selectable*> owners;
    for (const Candidate& c : candidates)
        if (c.selectable != current) {
            others.push_back(c.rect);
            owners.push_back(c.selectable);
        }
    const int i = Neighbour(from, direction, others);
    if (i < 0) return false;
    SetFocus(owners[static_cast<size_t>(i)]);
    return true;
}

// Uses the nearest scroll view above the widget; if that one cannot move along this axis, outer
// ones are not tried. Returns true only when the content position was changed, which tells Move to
// search again.
bool FocusNavigator::ScrollOn(Selectable& from, Vec2 direction) {
    ScrollRect* scroll = nullptr;
    for (const Transform* t = from.transform().parent(); t && !scroll; t = t->parent())
        scroll = t->gameObject().GetComponent<ScrollRect>();
    RectTransform* content = scroll ? scroll->content.Get() : nullptr;
    if (!content) return false;
    const int axis = direction.x != 0 ? 0 : 1;
    if ((axis == 0 && !scroll->horizontal) || (axis == 1 && !scroll->vertical)) return false;
    RectTransform* view =
        scroll->viewport.Get() ? scroll->viewport.Get() : scroll->gameObject().GetComponent<RectTransform>();
    const Rect c = content->screenRect();
    const Rect v = view ? view->screenRect() : Rect{};
    // Spare is the length that does not fit in the view. With content 1000 high in a view of 400
    // it is 600, and half a view is 200 / 600, a third of the normalized range. The check below
    // also prevents a division by zero.
    const float spare = axis == 0 ? c.width - v.width : c.height - v.height;
    if (spare <= 1.f) return false;
    // Half a view further along, in the normalized position (0 shows the left or bottom end).
    const float step = (axis == 0 ? v.width : v.height) * 0.5f / spare;
    const float sign = axis == 0 ? direction.x : direction.y;
    const float before =
        axis == 0 ? scroll->horizontalNormalizedPosition() : scroll->verticalNormalizedPosition();
    const float after = std::clamp(before + sign * step, 0.f, 1.f);
    // Already at the end in this direction, so there is nothing new to search.
    if (std::abs(after - before) < 1e-4f) return false;
    scroll->StopMovement();
    if (axis == 0)
        scroll->SetHorizontalNormalizedPosition(after);
    else
        scroll->SetVerticalNormalizedPosition(after);
    m_ui.UpdateLayout();
    return true;
}

// Gives a direction in the frame an arrow goes down, then again at intervals while it is held, in
// unscaled time so that it works while the game is paused. If two arrows go down in one frame, the
// earlier in the table wins.
Vec2 FocusNavigator::ArrowThisFrame(InputSystem& input) {
    static constexpr struct {
        KeyCode key;
        Vec2 direction;
    } kArrows[] = {{KeyCode::UpArrow, {0, 1}},
                   {KeyCode::DownArrow, {0, -1}},
                   {KeyCode::LeftArrow, {-1, 0}},
                   {KeyCode::RightArrow, {1, 0}}};
    const float now = Time::unscaledTime();
    for (const auto& a : kArrows)
        if (input.GetKeyDown(a.key)) {
            // The newest press takes over the repeat, even while an older arrow is still held.
            m_heldArrow = a.key;
            m_nextRepeat = now + kRepeatDelay;
            return a.direction;
        }
    for (const auto& a : kArrows) {
        if (a.key != m_heldArrow) continue;
        if (!input.GetKey(a.key)) break;
        // The small margin lets a repeat through when float rounding puts the time just short of
        // its due moment.
        if (now + 1e-4f < m_nextRepeat) return {0, 0};
        // Counting from the due time keeps the rate even across uneven frames. The max drops
        // missed repeats: with an interval of 0.1, a repeat due at 1.0 but handled at 1.5 is next
        // due at 1.5, not 1.1.
        m_nextRepeat = std::max(m_nextRepeat + kRepeatInterval, now);
        return a.direction;
    }
    // Reached once the repeating arrow is released; another arrow still held does nothing until it
    // is pressed again.
    m_heldArrow = KeyCode::None;
    return {0, 0};
}

// Keeps the focus on something that can be pressed. When the focused widget is lost it tries, in
// order, the latest remembered widget that is reachable, a widget in the same panel or the nearest
// active ancestor, and the one nearest the screen centre.
void FocusNavigator::Keep() {
    // Most frames the focus stays where it is: one widget is checked, not the whole screen.
    bool stays = false;
    if (Selectable* s = m_focused.Get();
        s && s->focusable && s->isActiveAndEnabled() && s->IsInteractable()) {
        const Vec2 screen = InputSystem::Current() ? InputSystem::Current()->screenSize() : Vec2(1280, 720);
        m_ui.UpdateLayout();
        stays = ReachableRect(*s, Rect{0, 0, screen.x, screen.y}).has_value();
    }
    if (stays && !m_awaited.Get()) return;
    const std::vector<Candidate> candidates = Candidates();
    if (stays) {
        // The focus went elsewhere only because the panel it was on showed nothing to press yet (a
        // button that appears later): once one does, the focus goes to it.
        if (Selectable* inside = FirstUnder(candidates, *m_awaited.Get())) {
            m_focused = inside;
            m_awaited = {};
        }
        return;
    }
    auto reachable = [&candidates](const Selectable* s) {
        return s && std::any_of(candidates.begin(), candidates.end(),
                                [s](const Candidate& c) { return c.selectable == s; });
    };
    Selectable* current = m_focused.Get();
    Selectable* next = nullptr;
    // Searches from newest to oldest, then drops the match and everything remembered after it.
    // With A, B, C remembered and only B reachable, A remains and B takes the focus.
    for (size_t i = m_before.size(); i-- > 0;)
        if (reachable(m_before[i].Get())) {
            next = m_before[i].Get();
            m_before.erase(m_before.begin() + static_cast<std::ptrdiff_t>(i), m_before.end());
            break;
        }
    // The lost widget moves to the newest place without a duplicate, and the oldest entry goes
    // when the list is over its limit. A destroyed widget reads as null and is not remembered.
    if (current) {
        m_before.erase(std::remove_if(m_before.begin(), m_before.end(),
                                      [current](const Handle<Selectable>& h) { return h.Get() == current; }),
                       m_before.end());
        m_before.push_back(current);
        if (m_before.size() > kRemembered) m_before.erase(m_before.begin());
    }
    m_awaited = {};
    if (!next && current) {
        // The panel the focus was on, if it still shows: a widget of its own comes first.
        const Transform* t = current->transform().parent();
        while (t && !t->gameObject().activeInHierarchy()) t = t->parent();
        // A root object is not taken as a panel, because everything in its tree would then count
        // as the widget's own surroundings.
        if (t && t->parent()) {
            next = FirstUnder(candidates, t->gameObject());
            if (!next) m_awaited = &t->gameObject();
        }
    }
    if (!next && !candidates.empty()) next = NearestTheCentre(candidates);
    // With nothing on screen (a level in play) the focus waits, ring mode kept, for the next panel.
    m_focused = next;
}

// Returns nullptr when the panel holds no candidate, which also keeps the empty list away from
// NearestTheCentre.
Selectable* FocusNavigator::FirstUnder(const std::vector<Candidate>& candidates, const GameObject& panel) {
    std::vector<Candidate> inside;
    for (const Candidate& c : candidates)
        if (c.selectable->transform().IsChildOf(panel.transform())) inside.push_back(c);
    return inside.empty() ? nullptr : NearestTheCentre(inside);
}

// Presses the first reachable cancel button, so one covered by a popup is passed over. It returns
// straight after Submit, whose listeners may change the UI the candidate list was built from.
bool FocusNavigator::Back() {
    for (const Candidate& c : Candidates())
        if (auto* button = dynamic_cast<Button*>(c.selectable); button && button->cancel) {
            button->Submit();
            return true;
        }
    return false;
}

void FocusNavigator::Step(InputSystem& input) {
    // Synthetic pointer events leave the ring alone; only a real press counts as leaving the keys.
    for (const PointerEvent& e : input.pointerEvents())
        if (!e.synthetic && e.kind == PointerEvent::Kind::Down) m_ringShown = false;
    const Vec2 direction = ArrowThisFrame(input);
    // While GUI buttons are shown, the widgets get no arrows, Return or Escape from here.
    if (StepGui(input, direction)) return;
    if (m_ringShown) Keep();
    bool acted = false;
    if (direction != Vec2(0, 0)) {
        m_awaited = {};  // the player has chosen where the focus goes
        Selectable* s = focused();
        // The focused widget gets the arrow first and can use it up through Nudge. This needs a
        // visible ring, since the first arrow press only reveals the focus.
        if (!(s && m_ringShown && s->Nudge(direction))) Move(direction);
    }
    if (input.GetKeyDown(KeyCode::Return) || input.GetKeyDown(KeyCode::KeypadEnter))
        if (Selectable* s = focused(); s && m_ringShown && s->IsInteractable()) {
            s->Submit();
            acted = true;
        }
    if (input.GetKeyDown(KeyCode::Escape) && Back()) {
        // Consumed only when a cancel button was pressed; otherwise the key stays available to
        // other readers.
        input.ConsumeKey(KeyCode::Escape);
        acted = true;
    }
    // The press may have closed the focused panel, so the focus is settled again before the ring
    // is drawn this frame.
    if (acted && m_ringShown) Keep();
    DrawRing();
}

bool FocusNavigator::StepGui(InputSystem& input, Vec2 direction) {
    // The buttons added since the last step become the shown set, and collection starts afresh. A
    // pressed index lasts until the next step.
    m_guiShown = std::move(m_guiButtons);
    m_guiButtons.clear();
    m_guiPressed = -1;
    if (m_guiShown.empty()) {
        // Forgetting the index makes the next set of buttons start from its first.
        m_guiFocus = -1;
        return false;
    }
    const int count = static_cast<int>(m_guiShown.size());
    // Fewer buttons than last time: the focus falls back to the last one.
    if (m_guiFocus >= count) m_guiFocus = count - 1;
    // A screen of them that opens while the keys are in use takes the focus at once.
    if (m_guiFocus < 0 && (m_ringShown || direction != Vec2(0, 0))) {
        // The arrow that brings up the focus is used up by doing so and does not also move it.
        m_guiFocus = 0;
        m_ringShown = true;
    } else if (direction != Vec2(0, 0) && m_guiFocus >= 0) {
        std::vector<Rect> others;
        std::vector<int> index;
        for (int i = 0; i < count; ++i)
            if (i != m_guiFocus) {
                others.push_back(m_guiShown[static_cast<size_t>(i)]);
                index.push_back(i);
            }
        const int n = Neighbour(m_guiShown[static_cast<size_t>(m_guiFocus)], direction, others);
        if (n >= 0) m_guiFocus = index[static_cast<size_t>(n)];
        m_ringShown = true;
    }
    if (m_ringShown && m_guiFocus >= 0 &&
        (input.GetKeyDown(KeyCode::Return) || input.GetKeyDown(KeyCode::KeypadEnter)))
        m_guiPressed = m_guiFocus;
    return true;
}

// The index is the order of adding, and the focus is an index from the previous step, so callers
// need to add their buttons in the same order each frame. The ring is drawn with this frame's
// rect.
int FocusNavigator::AddGuiButton(const Rect& rect) {
    const int index = static_cast<int>(m_guiButtons.size());
    m_guiButtons.push_back(rect);
    if (m_ringShown && index == m_guiFocus) DrawRing(rect);
    return index;
}

void FocusNavigator::DrawRing() {
    if (!m_ringShown) return;
    Selectable* s = focused();
    if (!s) return;
    RectTransform* rt = s->gameObject().GetComponent<RectTransform>();
    if (rt) DrawRing(rt->CurrentScreenRect());
}

void FocusNavigator::DrawRing(const Rect& r) {
    const Vec2 lo = r.min() - Vec2(kRingGap + kRingWidth);
    const Vec2 hi = r.max() + Vec2(kRingGap + kRingWidth);
    const float w = kRingWidth;
    // The two horizontal sides span the full width and the vertical ones fit between them, so no
    // corner is covered twice.
    const Rect sides[] = {Rect::MinMax(lo, {hi.x, lo.y + w}), Rect::MinMax({lo.x, hi.y - w}, hi),
                          Rect::MinMax({lo.x, lo.y + w}, {lo.x + w, hi.y - w}),
                          Rect::MinMax({hi.x - w, lo.y + w}, {hi.x, hi.y - w})};
    for (const Rect& side : sides) {
        UiQuad q;
        q.min = side.min();
        q.max = side.max();
        q.color = kRingColor;
        m_ui.AddImmediateQuad(q);
    }
}

}  // namespace marbo
