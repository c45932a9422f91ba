#pragma once
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/ui/rect.h"

namespace marbo {

class InputSystem;
class Selectable;
class UiSystem;

/// Moves a focus between the widgets on screen by keys (the arrows, Return to press) and so by a game
/// pad, whose d-pad and A button arrive as those keys. A widget can take the focus when it is active,
/// interactable, `focusable` and the top-most widget at its own centre: one under a popup's dimmed
/// backdrop or scrolled out of view is skipped. An arrow moves to the nearest such widget whose centre
/// lies that way (within about 63 degrees of it; distance along the arrow plus twice the distance
/// across it); the first arrow press
/// focuses the widget nearest the screen's centre. With none that way inside a scroll view, the arrow
/// scrolls the view half a view on and looks again, so a pad reaches every level of a long map. While a
/// widget can take the focus the arrows move it and make no keyboard hop; with none on screen (a level
/// in play) they hop.
///
/// A ring is drawn around the focused widget from the first arrow press until the pointer presses
/// somewhere, so mouse and touch players never see it.
class FocusNavigator {
  public:
    /// Ring thickness and its gap from the widget's edge, in pixels.
    static constexpr float kRingWidth = 6.f;
    static constexpr float kRingGap = 6.f;

    explicit FocusNavigator(UiSystem& ui) : m_ui(ui) {}

    /// Some widget on screen can take the focus (the arrows then belong to the focus).
    bool HasCandidates();
    /// The input step: arrows move the focus, Return and Enter press the focused widget, a real
    /// pointer press hides the ring. Adds the ring to the frame's immediate quads.
    void Step(InputSystem& input);

    Selectable* focused() const;
    bool ringShown() const { return m_ringShown && focused(); }
    /// Focuses `s` and shows the ring (nullptr clears the focus).
    void SetFocus(Selectable* s);
    /// The focus after moving from `from` towards `direction` among rects `targets`: the index of the
    /// chosen one, or −1 when none lies that way. Exposed for tests.
    static int Neighbour(const Rect& from, Vec2 direction, const std::vector<Rect>& targets);

  private:
    struct Candidate {
        Selectable* selectable;
        Rect rect;
    };
    std::vector<Candidate> Candidates();
    void Move(Vec2 direction);
    bool MoveAmong(const std::vector<Candidate>& candidates, Selectable* current, const Rect& from,
                   Vec2 direction);
    /// Scrolls the scroll view holding `from` half a view towards `direction`; false when it cannot.
    bool ScrollOn(Selectable& from, Vec2 direction);
    void DrawRing();

    UiSystem& m_ui;
    Handle<Selectable> m_focused;
    bool m_ringShown = false;
};

}  // namespace marbo
