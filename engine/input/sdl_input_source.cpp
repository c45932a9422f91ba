/*
 * Converts SDL events into engine input events and holds them until the next input step. The
 * window hook InputFeedSdlEvent finds the current source and calls Feed, which translates each
 * event at once into a queue; Poll later empties that queue in arrival order. Translation offers
 * each event to the game pads first, then handles mouse, touch, keys, text and window state. The
 * finger slots are the state that Translate itself carries from one touch event to the next.
 */
#include "engine/input/sdl_input_source.h"

#include <SDL.h>

#include "engine/input/input_system.h"

namespace marbo {
namespace {

// Maps by SDL keycode, which follows the keyboard layout, not the key's place on the board. Keys
// without an engine code give None, and Translate drops those.
KeyCode KeyFromSdl(SDL_Keycode k) {
    // Letters, digits and F1 to F12 are consecutive in both enums, so an offset is enough: SDLK_d
    // is SDLK_a + 3, which gives A + 3 = D. Reordering those runs in the key list would break
    // this.
    if (k >= SDLK_a && k <= SDLK_z) return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (k - SDLK_a));
    if (k >= SDLK_0 && k <= SDLK_9)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (k - SDLK_0));
    if (k >= SDLK_F1 && k <= SDLK_F12)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (k - SDLK_F1));
    switch (k) {
        case SDLK_BACKSPACE:
            return KeyCode::Backspace;
        case SDLK_TAB:
            return KeyCode::Tab;
        case SDLK_RETURN:
            return KeyCode::Return;
        case SDLK_ESCAPE:
        case SDLK_AC_BACK:
            return KeyCode::Escape;
        case SDLK_SPACE:
            return KeyCode::Space;
        case SDLK_DELETE:
            return KeyCode::Delete;
        case SDLK_UP:
            return KeyCode::UpArrow;
        case SDLK_DOWN:
            return KeyCode::DownArrow;
        case SDLK_RIGHT:
            return KeyCode::RightArrow;
        case SDLK_LEFT:
            return KeyCode::LeftArrow;
        case SDLK_INSERT:
            return KeyCode::Insert;
        case SDLK_HOME:
            return KeyCode::Home;
        case SDLK_END:
            return KeyCode::End;
        case SDLK_PAGEUP:
            return KeyCode::PageUp;
        case SDLK_PAGEDOWN:
            return KeyCode::PageDown;
        case SDLK_LSHIFT:
            return KeyCode::LeftShift;
        case SDLK_RSHIFT:
            return KeyCode::RightShift;
        case SDLK_LCTRL:
            return KeyCode::LeftControl;
        case SDLK_RCTRL:
            return KeyCode::RightControl;
        case SDLK_LALT:
            return KeyCode::LeftAlt;
        case SDLK_RALT:
            return KeyCode::RightAlt;
        case SDLK_KP_ENTER:
            return KeyCode::KeypadEnter;
        case SDLK_MINUS:
            return KeyCode::Minus;
        case SDLK_EQUALS:
            return KeyCode::Equals;
        case SDLK_COMMA:
            return KeyCode::Comma;
        case SDLK_PERIOD:
            return KeyCode::Period;
        case SDLK_SLASH:
            return KeyCode::Slash;
        case SDLK_MENU:
        case SDLK_PAUSE:
            return KeyCode::Menu;
        default:
            return KeyCode::None;
    }
}

// The engine numbers the buttons left 0, right 1, middle 2, while SDL puts the middle before the
// right. Other buttons give -1, which the caller must not use as an id.
int ButtonFromSdl(Uint8 b) {
    switch (b) {
        case SDL_BUTTON_LEFT:
            return 0;
        case SDL_BUTTON_RIGHT:
            return 1;
        case SDL_BUTTON_MIDDLE:
            return 2;
        default:
            return -1;
    }
}

// On a screen 720 pixels high, row 0 becomes 719 and row 719 becomes 0.
Vec2 MousePixel(int x, int y, Vec2 screen) {
    return {static_cast<float>(x), screen.y - 1.f - static_cast<float>(y)};
}

// Finger positions are fractions, not rows, so no pixel is subtracted: (0.5, 0.25) on a 1280 × 720
// screen becomes (640, 540).
Vec2 FingerPixel(float x, float y, Vec2 screen) {
    return {x * screen.x, (1.f - y) * screen.y};
}

}  // namespace

// The position is worked out with the size given now, so a later resize does not move events
// already queued.
bool SdlInputSource::Feed(const SDL_Event& event, Vec2 screenSize) {
    return Translate(event, screenSize, m_queue);
}

// The frame number is unused: whatever has arrived since the last poll belongs to this one. Events
// are appended, so what `out` already holds stays in front.
void SdlInputSource::Poll(int64_t, std::vector<InputEvent>& out) {
    out.insert(out.end(), m_queue.begin(), m_queue.end());
    m_queue.clear();
}

// Finds the small id of an SDL finger, or with `create` gives it one. A slot matches only while
// marked used, since a released slot still holds its old SDL id. If fingers 0 and 1 are down and 0
// lifts, the next new finger gets 0 while the other keeps 1.
int SdlInputSource::FingerSlot(int64_t sdlFinger, bool create) {
    for (size_t i = 0; i < m_fingers.size(); ++i)
        if (m_fingerUsed[i] && m_fingers[i] == sdlFinger) return static_cast<int>(i);
    if (!create) return -1;
    // Small finger ids, reused lowest first, as touch screens number their fingers.
    for (size_t i = 0; i < m_fingers.size(); ++i)
        if (!m_fingerUsed[i]) {
            m_fingers[i] = sdlFinger;
            m_fingerUsed[i] = true;
            return static_cast<int>(i);
        }
    // Both lists grow together, because a slot number indexes both. They grow only when every slot
    // is in use.
    m_fingers.push_back(sdlFinger);
    m_fingerUsed.push_back(true);
    return static_cast<int>(m_fingers.size() - 1);
}

void SdlInputSource::ReleaseFinger(int64_t sdlFinger) {
    const int slot = FingerSlot(sdlFinger, false);
    if (slot >= 0) m_fingerUsed[static_cast<size_t>(slot)] = false;
}

// The result says whether the event was input, not whether something was added: dropped
// duplicates, key repeats and unmapped keys also return true with `out` unchanged.
bool SdlInputSource::Translate(const SDL_Event& ev, Vec2 screen, std::vector<InputEvent>& out) {
    if (m_gamepads.Translate(ev, out)) return true;
    InputEvent e;
    switch (ev.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            // SDL can send a mouse event for a touch as well; the finger event already reports it,
            // so passing both on would count one press twice.
            if (ev.button.which == SDL_TOUCH_MOUSEID) return true;
            const int b = ButtonFromSdl(ev.button.button);
            if (b < 0) return true;
            e.kind = ev.type == SDL_MOUSEBUTTONDOWN ? InputEventKind::PointerDown : InputEventKind::PointerUp;
            e.id = b;
            e.position = MousePixel(ev.button.x, ev.button.y, screen);
            break;
        }
        case SDL_MOUSEMOTION:
            if (ev.motion.which == SDL_TOUCH_MOUSEID) return true;
            e.kind = InputEventKind::PointerMove;
            e.position = MousePixel(ev.motion.x, ev.motion.y, screen);
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            if (ev.tfinger.touchId == SDL_MOUSE_TOUCHID) return true;
            const int slot = FingerSlot(ev.tfinger.fingerId, ev.type == SDL_FINGERDOWN);
            // A move or lift of a finger whose press was never seen has no slot and is dropped;
            // only a press creates one.
            if (slot < 0) return true;
            e.kind = ev.type == SDL_FINGERDOWN ? InputEventKind::TouchDown
                     : ev.type == SDL_FINGERUP ? InputEventKind::TouchUp
                                               : InputEventKind::TouchMove;
            e.id = slot;
            e.position = FingerPixel(ev.tfinger.x, ev.tfinger.y, screen);
            // The slot is freed only after its number is in the event, so the TouchUp carries the
            // same id as its TouchDown.
            if (ev.type == SDL_FINGERUP) ReleaseFinger(ev.tfinger.fingerId);
            break;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            // Held keys repeat their key-down event; dropping the repeats leaves one KeyDown for
            // each physical press.
            if (ev.key.repeat) return true;
            e.kind = ev.type == SDL_KEYDOWN ? InputEventKind::KeyDown : InputEventKind::KeyUp;
            e.key = KeyFromSdl(ev.key.keysym.sym);
            if (e.key == KeyCode::None) return true;
            break;
        case SDL_TEXTINPUT:
            e.kind = InputEventKind::Text;
            e.text = ev.text.text;
            break;
        case SDL_WINDOWEVENT:
            if (ev.window.event == SDL_WINDOWEVENT_FOCUS_GAINED ||
                ev.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                e.kind = InputEventKind::Focus;
                e.flag = ev.window.event == SDL_WINDOWEVENT_FOCUS_GAINED;
            } else if (ev.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                e.kind = InputEventKind::Resize;
                e.position = {static_cast<float>(ev.window.data1), static_cast<float>(ev.window.data2)};
            } else {
                // Other window events are left to the caller as not consumed.
                return false;
            }
            break;
        case SDL_APP_WILLENTERBACKGROUND:
        case SDL_APP_DIDENTERFOREGROUND:
            e.kind = InputEventKind::Pause;
            // True when the app goes to the background, false when it is back in front.
            e.flag = ev.type == SDL_APP_WILLENTERBACKGROUND;
            break;
        case SDL_QUIT:
            e.kind = InputEventKind::Quit;
            break;
        default:
            return false;
    }
    out.push_back(std::move(e));
    return true;
}

bool InputFeedSdlEvent(const SDL_Event& event) {
    InputSystem* input = InputSystem::Current();
    if (!input) return false;
    // The size is set before the event is fed, so mouse and finger events that follow in the same
    // frame already flip against the new height. This happens even when the source is not an SDL
    // one.
    if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
        input->SetScreenSize(
            {static_cast<float>(event.window.data1), static_cast<float>(event.window.data2)});
    // Gives null for a missing source or one of another type, such as a script; the event then
    // counts as not consumed.
    auto* sdl = dynamic_cast<SdlInputSource*>(input->source());
    return sdl && sdl->Feed(event, input->screenSize());
}

}  // namespace marbo
