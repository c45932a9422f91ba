#pragma once
#include <optional>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/input/key_code.h"
#include "engine/ui/rect.h"

namespace marbo {

class GameObject;
class InputSystem;
class Selectable;
class UiSystem;

/// Moves a focus between the widgets on screen by keys (the arrows, Return to press, Escape to go back)
/// and so by a game pad, whose d-pad, stick, A and B buttons arrive as those keys. A widget can take the
/// focus when it is active, interactable, `focusable` and the top-most widget at its own centre: one
/// under a popup's dimmed backdrop or scrolled out of view is skipped. An arrow moves to the nearest
/// such widget whose centre lies that way (within about 63 degrees of it; distance along the arrow plus
/// twice the distance across it); the first arrow press focuses the widget nearest the screen's centre.
/// With none that way inside a scroll view, the arrow scrolls the view half a view on and looks again,
/// so a pad reaches every level of a long map. An arrow held down repeats after `kRepeatDelay`, every
/// `kRepeatInterval`. A focused widget may take the arrows itself (a slider's left and right move its
/// value). While a widget can take the focus the arrows move it and make no keyboard hop; with none on
/// screen (a level in play) they hop.
///
/// While the ring shows, the focus never rests on a widget that cannot take it: when a popup or a page
/// covers or hides the focused widget, the focus goes to the popup (to the widget that had it when the
/// popup last closed over it, else the one nearest the centre), and when the popup closes it comes back
/// to where it was. A widget that goes while its panel stays (a tutorial card turning) hands the focus
/// to another on that panel, or to the first one the panel shows later. Escape presses the reachable button
/// marked `cancel` (a popup's close button, a page's back button) and takes the key, so nothing else acts on
/// the same press; with none on screen the key is left to the game.
///
/// Immediate-mode buttons (GUI::Button: the ad stand-ins' screens, test consoles) are drawn over every
/// canvas, so while any is on screen the keys belong to them: the arrows move among them, Return presses
/// the focused one.
///
/// A ring is drawn around the focused widget from the first arrow press until the pointer presses
/// somewhere, so mouse and touch players never see it.
class FocusNavigator {
  public:
    /// Ring thickness and its gap from the widget's edge, in pixels.
    static constexpr float kRingWidth = 6.f;
    static constexpr float kRingGap = 6.f;
    /// Seconds an arrow is held before it repeats, and between repeats (unscaled time: a paused level
    /// still repeats).
    static constexpr float kRepeatDelay = 0.4f;
    static constexpr float kRepeatInterval = 0.15f;

    explicit FocusNavigator(UiSystem& ui) : m_ui(ui) {}

    /// Some widget on screen can take the focus (the arrows then belong to the focus).
    bool HasCandidates();
    /// The input step: arrows move the focus, Return and Enter press the focused widget, Escape presses
    /// the back button on screen, a real pointer press hides the ring. Adds the ring to the frame's
    /// immediate quads.
    void Step(InputSystem& input);

    Selectable* focused() const;
    bool ringShown() const { return m_ringShown && focused(); }
    /// Focuses `s` and shows the ring (nullptr clears the focus).
    void SetFocus(Selectable* s);
    /// The focus after moving from `from` towards `direction` among rects `targets`: the index of the
    /// chosen one, or −1 when none lies that way. Exposed for tests.
    static int Neighbour(const Rect& from, Vec2 direction, const std::vector<Rect>& targets);

    /// An immediate-mode button drawn this frame at `rect`: its index in the frame's order. Draws the
    /// ring when it has the focus.
    int AddGuiButton(const Rect& rect);
    /// The immediate-mode button `index` was pressed by Return this frame.
    bool GuiPressed(int index) const { return index == m_guiPressed; }

    struct Candidate {
        Selectable* selectable;
        Rect rect;
    };
    /// The widgets that can take the focus now, with their screen rects (tests plan arrow routes).
    std::vector<Candidate> Candidates();

  private:
    /// `s`'s screen rect when it is inside `view` and the top-most widget at its centre.
    std::optional<Rect> ReachableRect(Selectable& s, const Rect& view);
    /// The candidate under `panel` nearest the screen's centre; nullptr when none is.
    static Selectable* FirstUnder(const std::vector<Candidate>& candidates, const GameObject& panel);
    /// The candidate nearest the screen's centre; `candidates` must not be empty.
    static Selectable* NearestTheCentre(const std::vector<Candidate>& candidates);
    void Move(Vec2 direction);
    bool MoveAmong(const std::vector<Candidate>& candidates, Selectable* current, const Rect& from,
                   Vec2 direction);
    /// Scrolls the scroll view holding `from` half a view towards `direction`; false when it cannot.
    bool ScrollOn(Selectable& from, Vec2 direction);
    /// The arrow pressed this frame, or the held one when it is due to repeat; zero for none.
    Vec2 ArrowThisFrame(InputSystem& input);
    /// Moves the focus off a widget that can no longer take it (see the class comment).
    void Keep();
    /// Presses the reachable `cancel` button, if any; true when one was pressed.
    bool Back();
    void DrawRing();
    void DrawRing(const Rect& r);
    /// The keys on last frame's immediate-mode buttons; false when there were none.
    bool StepGui(InputSystem& input, Vec2 direction);

    UiSystem& m_ui;
    Handle<Selectable> m_focused;
    bool m_ringShown = false;
    /// Widgets that had the focus when a popup or a page took it, oldest first.
    std::vector<Handle<Selectable>> m_before;
    /// A panel still showing whose focused widget went away with nothing else there to press yet.
    Handle<GameObject> m_awaited;
    std::vector<Rect> m_guiButtons, m_guiShown;
    int m_guiFocus = -1;
    int m_guiPressed = -1;
    KeyCode m_heldArrow = KeyCode::None;
    float m_nextRepeat = 0.f;
};

}  // namespace marbo
