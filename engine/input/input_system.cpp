/*
 * Turns the events of one source into the input state that the game reads during a frame. Step
 * clears the one-frame flags, releases a running synthetic swipe, polls the source, records and
 * applies the events, may press the next queued swipe and then calls the listeners. Input is also
 * passed along between devices: the primary finger drives mouse button 0, and some pad buttons
 * press a menu key. Press offers a key or pad press to a waiting capture first and otherwise looks
 * up its action, which may queue a swipe. Held state lasts across frames.
 */
#include "engine/input/input_system.h"

#include <algorithm>
#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/screen.h"
#include "engine/input/input_recorder.h"
#include "engine/input/scripted_input_source.h"

namespace marbo {

// A null source is replaced by a default ScriptedInputSource, here and in SetSource, so Step has
// something to poll. The reset keeps a screen size set through an earlier input system from
// carrying over.
InputSystem::InputSystem(std::unique_ptr<InputSource> source) : m_source(std::move(source)) {
    if (!m_source) m_source = std::make_unique<ScriptedInputSource>();
    Screen::Reset();
}

// Without input nothing reports a window, so the screen reads its default size again.
InputSystem::~InputSystem() {
    Screen::Reset();
}

// Gives null without a current engine or when that engine has no input service, so callers have to
// check.
InputSystem* InputSystem::Current() {
    return Engine::HasCurrent() ? Engine::Current().Service<InputSystem>() : nullptr;
}

// Only the source changes: held keys, touches and queued swipes stay as they are.
void InputSystem::SetSource(std::unique_ptr<InputSource> source) {
    m_source = source ? std::move(source) : std::make_unique<ScriptedInputSource>();
}

void InputSystem::Step(int64_t frame) {
    m_frame = frame;
    // This has to come first, or it would wipe the flags that the swipe release and the events
    // below set for this frame.
    BeginFrame();
    // A swipe pressed at the end of frame 10 is released here in frame 11, ahead of that frame's
    // own events. Storing 11 in m_swipeUpFrame then keeps RunSyntheticSwipes from pressing the
    // next one before frame 12.
    if (m_swipeUpPending) {
        ApplyPointer(PointerEvent::Kind::Up, 0, m_swipeEnd, true);
        m_swipeUpPending = false;
        m_swipeUpFrame = frame;
    }
    m_frameEvents.clear();
    if (m_source) m_source->Poll(frame, m_frameEvents);
    for (const InputEvent& e : m_frameEvents) {
        // Only events from the source are recorded. A swipe that a key press queues is not,
        // because replaying the key queues it again.
        if (m_recorder) m_recorder->Record(frame, e);
        Apply(e);
    }
    if (m_recorder) m_recorder->EndFrame();
    RunSyntheticSwipes();
    // Listeners added by a listener wait for the next frame; the deque keeps the running one in place.
    const std::size_t listeners = m_listeners.size();
    for (std::size_t i = 0; i < listeners; ++i) m_listeners[i]();
}

// A touch that ended stays readable for the rest of its frame and is erased here at the start of
// the next. The others fall back to Stationary with no delta until an event moves them. Held and
// consumed sets are left alone.
void InputSystem::BeginFrame() {
    m_mouseDown.fill(false);
    m_mouseUp.fill(false);
    m_keysDown.reset();
    m_keysUp.reset();
    m_padDown.reset();
    m_padUp.reset();
    m_actionsDown.reset();
    m_inputString.clear();
    m_pointerEvents.clear();
    std::erase_if(m_touches, [](const Touch& t) {
        return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
    });
    for (Touch& t : m_touches) {
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = {0, 0};
    }
}

// The range test comes before the index, so an unknown button reads as not pressed; the two
// methods below do the same.
bool InputSystem::GetMouseButton(int button) const {
    return button >= 0 && button < kMouseButtons && m_mouseHeld[static_cast<size_t>(button)];
}

bool InputSystem::GetMouseButtonDown(int button) const {
    return button >= 0 && button < kMouseButtons && m_mouseDown[static_cast<size_t>(button)];
}

bool InputSystem::GetMouseButtonUp(int button) const {
    return button >= 0 && button < kMouseButtons && m_mouseUp[static_cast<size_t>(button)];
}

// An index out of range gives a default Touch, so a stale index does no harm.
Touch InputSystem::GetTouch(int index) const {
    if (index < 0 || index >= touchCount()) return {};
    return m_touches[static_cast<size_t>(index)];
}

// Pad buttons are not looked at; one counts only through the menu key it holds down.
bool InputSystem::anyKey() const {
    return m_keysHeld.any() || std::find(m_mouseHeld.begin(), m_mouseHeld.end(), true) != m_mouseHeld.end();
}

bool InputSystem::anyKeyDown() const {
    return m_keysDown.any() || std::find(m_mouseDown.begin(), m_mouseDown.end(), true) != m_mouseDown.end();
}

// A size that is not positive leaves the old one in place. m_screenSize keeps fractions while
// Screen gets whole pixels, so a width of 1919.6 is passed on as 1920.
void InputSystem::SetScreenSize(Vec2 size) {
    if (size.x <= 0 || size.y <= 0) return;
    m_screenSize = size;
    Screen::SetSize(static_cast<int>(std::lround(size.x)), static_cast<int>(std::lround(size.y)));
}

// Only queues the swipe; RunSyntheticSwipes presses it near the end of a Step. A missing start is
// worked out then, so a resize that comes before it counts.
void InputSystem::SyntheticSwipe(ScreenDiagonal diagonal, std::optional<Vec2> start) {
    m_swipes.push_back({diagonal, start});
}

// The new recorder replaces the current one only after its file has opened, so a failed start
// leaves a running recording going.
std::string InputSystem::StartRecording(const std::string& path) {
    auto recorder = std::make_unique<InputRecorder>();
    if (std::string error = recorder->Open(path); !error.empty()) return error;
    m_recorder = std::move(recorder);
    return {};
}

// The recorder's destructor writes the held move and flushes.
void InputSystem::StopRecording() {
    m_recorder.reset();
}

void InputSystem::Apply(const InputEvent& e, bool synthetic) {
    switch (e.kind) {
        case InputEventKind::PointerDown:
            ApplyPointer(PointerEvent::Kind::Down, e.id, e.position, synthetic);
            break;
        case InputEventKind::PointerUp:
            ApplyPointer(PointerEvent::Kind::Up, e.id, e.position, synthetic);
            break;
        case InputEventKind::PointerMove:
            ApplyPointer(PointerEvent::Kind::Move, e.id, e.position, synthetic);
            break;
        case InputEventKind::TouchDown:
        case InputEventKind::TouchMove:
        case InputEventKind::TouchUp:
            ApplyTouch(e);
            break;
        case InputEventKind::KeyDown:
        case InputEventKind::KeyUp:
            ApplyKey(e);
            break;
        case InputEventKind::PadDown:
        case InputEventKind::PadUp:
            ApplyPad(e);
            break;
        case InputEventKind::Text:
            m_inputString += e.text;
            break;
        case InputEventKind::Swipe:
            // A swipe does not pass through Press, which sets m_lastDevice for other input, so a
            // flagged one is counted as pad input here.
            if (e.flag) m_lastDevice = InputDevice::Pad;
            SyntheticSwipe(e.diagonal, e.hasPosition ? std::optional<Vec2>(e.position) : std::nullopt);
            break;
        case InputEventKind::Acceleration:
            m_acceleration = e.vector;
            break;
        case InputEventKind::Resize:
            SetScreenSize(e.position);
            break;
        case InputEventKind::Focus:
        case InputEventKind::Pause:
        case InputEventKind::Quit:
            ApplyApplicationState(e);
            break;
    }
}

// Shared by mouse events, the primary finger and synthetic swipes, so readers of the mouse state
// see them alike.
void InputSystem::ApplyPointer(PointerEvent::Kind kind, int button, Vec2 position, bool synthetic) {
    if (button < 0 || button >= kMouseButtons) return;
    const auto b = static_cast<size_t>(button);
    m_mousePosition = position;
    // A release counts even without a press before it (the game measures such a swipe from (0, 0)).
    if (kind == PointerEvent::Kind::Down) {
        m_mouseHeld[b] = true;
        m_mouseDown[b] = true;
    } else if (kind == PointerEvent::Kind::Up) {
        m_mouseHeld[b] = false;
        m_mouseUp[b] = true;
    }
    // Only button 0 yields pointer events; the others change just the flags and the position.
    if (button == 0) m_pointerEvents.push_back({kind, position, synthetic});
}

void InputSystem::ApplyTouch(const InputEvent& e) {
    // Ended touches are passed over, so a finger that lifts and lands again within one frame gets
    // a second entry beside the ended one.
    auto it = std::find_if(m_touches.begin(), m_touches.end(), [&](const Touch& t) {
        return t.fingerId == e.id && t.phase != TouchPhase::Ended && t.phase != TouchPhase::Canceled;
    });
    const bool primary = e.id == m_primaryFinger;
    if (e.kind == InputEventKind::TouchDown) {
        // A second down for a finger that is still on the screen is ignored.
        if (it != m_touches.end()) return;
        m_touches.push_back({e.id, e.position, {0, 0}, TouchPhase::Began, 1});
        // The first finger to land while none is primary takes the role. No finger is promoted
        // later: with 1 and 2 down, lifting 1 releases the mouse button, and 2 sends no pointer
        // events for the rest of its touch.
        if (m_primaryFinger < 0) {
            m_primaryFinger = e.id;
            ApplyPointer(PointerEvent::Kind::Down, 0, e.position, false);
        }
        return;
    }
    if (it == m_touches.end()) return;
    // Deltas add up over the frame and need the old position, so this comes before the update.
    // Moves from x 10 to 14 and then to 20 give 4 + 6 = 10.
    it->deltaPosition += e.position - it->position;
    it->position = e.position;
    if (e.kind == InputEventKind::TouchMove) {
        // A finger that lands and moves in one frame still reads as Began, so readers do not miss
        // the landing.
        if (it->phase != TouchPhase::Began) it->phase = TouchPhase::Moved;
        if (primary) ApplyPointer(PointerEvent::Kind::Move, 0, e.position, false);
    } else {
        it->phase = TouchPhase::Ended;
        if (primary) {
            ApplyPointer(PointerEvent::Kind::Up, 0, e.position, false);
            m_primaryFinger = -1;
        }
    }
}

void InputSystem::ApplyKey(const InputEvent& e) {
    if (e.key == KeyCode::None || e.key == KeyCode::Count) return;
    const size_t i = Index(e.key);
    if (e.kind == InputEventKind::KeyUp) {
        m_keysHeld.reset(i);
        // The release of a consumed key only clears the mark, so readers do not see an up for a
        // press that was taken from them.
        if (m_keysConsumed.test(i))
            m_keysConsumed.reset(i);
        else
            m_keysUp.set(i);
        return;
    }
    // Stops key repeats. ConsumeKey takes a key out of the held set, so its repeats are caught by
    // the consumed mark instead.
    if (m_keysHeld.test(i) || m_keysConsumed.test(i)) return;
    // Keys that stand in for a pad come from a pad.
    if (e.flag) m_lastDevice = InputDevice::Pad;
    // A capture takes the press whole: the key reads as held (so its repeat is no new press) but never
    // as gone down.
    if (!e.flag && !Press(Binding::Key(e.key))) {
        m_keysHeld.set(i);
        return;
    }
    m_keysHeld.set(i);
    m_keysDown.set(i);
}

namespace {

/// The key a pad button stands for in menus.
KeyCode MenuKeyOf(PadButton button) {
    switch (button) {
        case PadButton::DPadUp:
            return KeyCode::UpArrow;
        case PadButton::DPadDown:
            return KeyCode::DownArrow;
        case PadButton::DPadLeft:
            return KeyCode::LeftArrow;
        case PadButton::DPadRight:
            return KeyCode::RightArrow;
        case PadButton::A:
            return KeyCode::Return;
        case PadButton::B:
            return KeyCode::Escape;
        case PadButton::Start:
            return KeyCode::Menu;
        case PadButton::Y:
            return KeyCode::H;
        // ApplyKey ignores None, so ApplyPad can pass on buttons that have no menu key.
        default:
            return KeyCode::None;
    }
}

}  // namespace

void InputSystem::ApplyPad(const InputEvent& e) {
    if (e.id < 0 || e.id >= static_cast<int>(PadButton::Count)) return;
    const auto button = static_cast<PadButton>(e.id);
    const size_t i = PadIndex(button);
    InputEvent menuKey =
        InputEvent::Key(e.kind == InputEventKind::PadDown ? InputEventKind::KeyDown : InputEventKind::KeyUp,
                        MenuKeyOf(button));
    // The flag makes ApplyKey skip Press. ApplyPad calls Press itself with the pad binding, and a
    // second call would offer one button press twice.
    menuKey.flag = true;
    if (e.kind == InputEventKind::PadUp) {
        m_padHeld.reset(i);
        m_padUp.set(i);
        // Passed on even when a capture took the press, because that press marked the menu key as
        // held.
        ApplyKey(menuKey);
        return;
    }
    // Repeats end before Press, so holding a button triggers its action once.
    if (m_padHeld.test(i)) return;
    m_padHeld.set(i);
    if (!Press(Binding::Pad(button))) {
        // Taken by a capture: the key it stands for does not go down either.
        if (menuKey.key != KeyCode::None) m_keysHeld.set(Index(menuKey.key));
        return;
    }
    m_padDown.set(i);
    ApplyKey(menuKey);
}

// Returns false only when a capture took the press; the caller then sets the held state but no
// down flag. An unbound press returns true.
bool InputSystem::Press(Binding binding) {
    m_lastDevice = binding.device;
    if (m_capture) {
        // The taker may start another capture, so it is moved out before it runs.
        auto take = std::move(m_capture);
        // A moved-from function object may still test as set, so it is cleared by hand. Doing this
        // after the call would wipe a capture that the taker had just started.
        m_capture = nullptr;
        take(binding);
        return false;
    }
    const auto action = Bindings::Active().ActionOf(binding);
    // While a text field has the keyboard, letters are typed, not played.
    if (!action || (binding.device == InputDevice::Keyboard && m_swipesSuppressed)) return true;
    // The action counts as pressed even if the conditions below keep it from becoming a swipe, for
    // instance when navigation claims a binding that moves the focus.
    m_actionsDown.set(static_cast<size_t>(*action));
    if (auto d = HopDiagonal(*action);
        d && keyboardSwipes && !m_swipesSuppressed &&
        !(binding.MovesFocus() && navigationClaimsArrows && navigationClaimsArrows()))
        SyntheticSwipe(*d);
    return true;
}

// Hides a pressed key from readers that come later. The mark then silences its repeats and its
// release. An action or swipe that the press has already set off is not taken back.
void InputSystem::ConsumeKey(KeyCode key) {
    if (key == KeyCode::None || key == KeyCode::Count) return;
    const size_t i = Index(key);
    if (!m_keysHeld.test(i) && !m_keysDown.test(i)) return;
    m_keysHeld.reset(i);
    m_keysDown.reset(i);
    m_keysConsumed.set(i);
}

// Components are told at once, in the middle of Step, so their handlers run before the frame's
// later events are applied. Without a current engine the event changes nothing, m_focused and
// m_paused included.
void InputSystem::ApplyApplicationState(const InputEvent& e) {
    if (!Engine::HasCurrent()) return;
    Engine& engine = Engine::Current();
    if (e.kind == InputEventKind::Quit) {
        engine.quitRequested = true;
        return;
    }
    const bool flag = e.flag;
    if (e.kind == InputEventKind::Focus) {
        m_focused = flag;
        engine.world().ForEachLive([flag](Component& c) { c.OnApplicationFocus(flag); });
    } else {
        m_paused = flag;
        engine.world().ForEachLive([flag](Component& c) { c.OnApplicationPause(flag); });
    }
}

void InputSystem::RunSyntheticSwipes() {
    // One swipe at a time, and never a press in the frame of a release: readers that check "went down"
    // before "went up" would miss the release.
    if (m_swipeUpPending || m_swipes.empty() || m_frame <= m_swipeUpFrame) return;
    const PendingSwipe s = m_swipes.front();
    m_swipes.pop_front();
    const Vec2 start = s.start.value_or(m_screenSize * 0.5f);
    // The end is fixed at the press, so a resize before the release does not shift it.
    m_swipeEnd = start + ScreenDiagonalSigns(s.diagonal) * kSwipeLength;
    // Tells the next Step to send the release and blocks further swipes until then.
    m_swipeUpPending = true;
    ApplyPointer(PointerEvent::Kind::Down, 0, start, true);
}

InputSystem& InstallInput(Engine& engine, std::unique_ptr<InputSource> source) {
    // A second call only swaps the source; adding the stage again would run Step twice in a frame.
    if (InputSystem* existing = engine.Service<InputSystem>()) {
        existing->SetSource(std::move(source));
        return *existing;
    }
    InputSystem& input = engine.AddService(std::make_unique<InputSystem>(std::move(source)));
    // The stage keeps this plain pointer while the engine owns the system, so the service must
    // stay alive for as long as the stage can run.
    InputSystem* raw = &input;
    engine.AddStage(Stage::Input, "input", [raw](float) { raw->Step(Time::frameCount()); });
    return input;
}

}  // namespace marbo
