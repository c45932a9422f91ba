/*
 * Turns SDL controller events into the engine's InputEvents and keeps the controllers open that
 * deliver them. Translate is the way in: device events open or close a controller, button events
 * pass through ButtonOf, and axis events go to StickMoved, which remembers both axes per instance
 * id because SDL reports one axis at a time. From that remembered position come arrow presses,
 * through HoldArrow, and swipes. Results are appended to the caller's vector, so their order there
 * is the order in which they happened.
 */
#include "engine/input/gamepads.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/core/log.h"

namespace marbo {
namespace {

// A button without a case here, such as the guide button, gives nullopt; Translate then consumes
// the event but emits nothing.
std::optional<PadButton> ButtonOf(Uint8 button) {
    switch (button) {
        case SDL_CONTROLLER_BUTTON_A:
            return PadButton::A;
        case SDL_CONTROLLER_BUTTON_B:
            return PadButton::B;
        case SDL_CONTROLLER_BUTTON_X:
            return PadButton::X;
        case SDL_CONTROLLER_BUTTON_Y:
            return PadButton::Y;
        case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
            return PadButton::LB;
        case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
            return PadButton::RB;
        case SDL_CONTROLLER_BUTTON_BACK:
            return PadButton::Back;
        case SDL_CONTROLLER_BUTTON_START:
            return PadButton::Start;
        case SDL_CONTROLLER_BUTTON_LEFTSTICK:
            return PadButton::LeftStick;
        case SDL_CONTROLLER_BUTTON_RIGHTSTICK:
            return PadButton::RightStick;
        case SDL_CONTROLLER_BUTTON_DPAD_UP:
            return PadButton::DPadUp;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
            return PadButton::DPadDown;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
            return PadButton::DPadLeft;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
            return PadButton::DPadRight;
        default:
            return std::nullopt;
    }
}

}  // namespace

Gamepads::Gamepads() {
    // Without the subsystem SDL reports no controllers; input then comes from the keyboard alone.
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
        Log::Info(std::string("No game controllers: ") + SDL_GetError());
        return;
    }
    // Set only after a successful start, so the destructor's SDL_QuitSubSystem always pairs with
    // one init.
    m_started = true;
    for (int i = 0; i < SDL_NumJoysticks(); ++i) Open(i);
}

Gamepads::~Gamepads() {
    // Controllers are closed before the subsystem that owns them shuts down.
    for (const auto& [id, controller] : m_open) SDL_GameControllerClose(controller);
    if (m_started) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

void Gamepads::Open(int deviceIndex) {
    if (!m_started || !SDL_IsGameController(deviceIndex)) return;
    const SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(deviceIndex);
    // A controller opened by the constructor can be announced again by an added event; skipping it
    // keeps one open, and so one close, per instance id.
    if (m_open.count(id)) return;
    SDL_GameController* controller = SDL_GameControllerOpen(deviceIndex);
    if (!controller) {
        Log::Warning(std::string("A game controller could not be opened: ") + SDL_GetError());
        return;
    }
    m_open[id] = controller;
    const char* name = SDL_GameControllerName(controller);
    Log::Info(std::string("Game controller connected: ") + (name ? name : "unnamed"));
}

void Gamepads::Close(int32_t instanceId) {
    // Erased before the lookup below, since a stick can have state without its controller having
    // been opened here.
    m_sticks.erase(instanceId);
    auto it = m_open.find(instanceId);
    if (it == m_open.end()) return;
    SDL_GameControllerClose(it->second);
    m_open.erase(it);
    Log::Info("Game controller disconnected");
}

void Gamepads::StickMoved(int32_t instanceId, int axis, int16_t value, std::vector<InputEvent>& out) {
    Stick& s = m_sticks[instanceId];
    // The raw range is lopsided: -32768 / 32767 falls just below -1, so it is clamped; 32767 gives
    // exactly 1.
    const float v = std::max(-1.f, static_cast<float>(value) / 32767.f);
    if (axis == SDL_CONTROLLER_AXIS_LEFTX)
        s.x = v;
    else if (axis == SDL_CONTROLLER_AXIS_LEFTY)
        s.y = -v;  // SDL's stick y grows downwards
    else
        return;
    const float ax = std::abs(s.x), ay = std::abs(s.y);
    // Both axes must be under the rest limit. With x at 0.4 and y at 0 nothing is released or
    // re-armed, so a stick wavering around the push limit does not repeat its presses.
    if (ax < kStickRest && ay < kStickRest) {
        s.armed = true;
        HoldArrow(s, KeyCode::None, out);
        return;
    }
    // One axis pushed and the other not: x = 0.8, y = 0.2 holds RightArrow. At x = 0.8, y = 0.6
    // this is skipped, and an arrow already held stays held.
    if (std::max(ax, ay) >= kStickPush && std::min(ax, ay) < kStickPush)
        HoldArrow(s,
                  ax > ay ? (s.x > 0 ? KeyCode::RightArrow : KeyCode::LeftArrow)
                          : (s.y > 0 ? KeyCode::UpArrow : KeyCode::DownArrow),
                  out);
    // A diagonal needs both axes past the push limit, so x = 0.6, y = 0.7 swipes RightForward.
    // Disarming then stops later motion events of the same push from swiping again.
    if (!s.armed || std::abs(s.x) < kStickPush || std::abs(s.y) < kStickPush) return;
    s.armed = false;
    const ScreenDiagonal d = s.y > 0 ? (s.x > 0 ? ScreenDiagonal::RightForward : ScreenDiagonal::LeftForward)
                                     : (s.x > 0 ? ScreenDiagonal::RightBack : ScreenDiagonal::LeftBack);
    InputEvent swipe = InputEvent::Swipe(d);
    swipe.flag = true;  // made by a pad
    out.push_back(swipe);
}

void Gamepads::HoldArrow(Stick& s, KeyCode arrow, std::vector<InputEvent>& out) {
    // Motion events arrive continuously; without this check each one would press the same arrow
    // again.
    if (arrow == s.arrow) return;
    // The old arrow goes up before the new one goes down, so turning from right to up emits KeyUp
    // RightArrow, then KeyDown UpArrow.
    if (s.arrow != KeyCode::None) out.push_back(InputEvent::Key(InputEventKind::KeyUp, s.arrow));
    s.arrow = arrow;
    if (arrow == KeyCode::None) return;
    InputEvent press = InputEvent::Key(InputEventKind::KeyDown, arrow);
    press.flag = true;
    out.push_back(press);
}

bool Gamepads::Translate(const SDL_Event& ev, std::vector<InputEvent>& out) {
    switch (ev.type) {
        case SDL_CONTROLLERDEVICEADDED:
            // Here `which` is a device index, as Open expects; in the removed event it is an
            // instance id.
            Open(ev.cdevice.which);
            return true;
        case SDL_CONTROLLERDEVICEREMOVED:
            // Must come before Close, which erases the stick: otherwise the held arrow would never
            // get its KeyUp.
            if (auto it = m_sticks.find(ev.cdevice.which); it != m_sticks.end())
                HoldArrow(it->second, KeyCode::None, out);
            Close(ev.cdevice.which);
            return true;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP: {
            if (const auto button = ButtonOf(ev.cbutton.button))
                out.push_back(InputEvent::Pad(
                    ev.type == SDL_CONTROLLERBUTTONDOWN ? InputEventKind::PadDown : InputEventKind::PadUp,
                    *button));
            return true;
        }
        case SDL_CONTROLLERAXISMOTION:
            StickMoved(ev.caxis.which, ev.caxis.axis, ev.caxis.value, out);
            return true;
        default:
            return false;
    }
}

}  // namespace marbo
