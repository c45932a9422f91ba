#pragma once
#include <cstdint>
#include <map>
#include <vector>

#include "engine/input/input_event.h"

union SDL_Event;
struct _SDL_GameController;

namespace marbo {

/// Game controllers through SDL's game controller API: each button press and release becomes a pad
/// event, which the input system turns into the actions bound to the button and the key menus read for
/// it (the d-pad for the arrows, A for Return, B for Escape, Start for Menu, Y for H, a level's hint
/// panel). A left-stick push into one of the four diagonals makes one synthetic swipe along it; the stick
/// must come back near the centre before it swipes again. A push along one axis (past `kStickPush` on it,
/// under it on the other) holds that arrow down as a navigation-only press, which moves a menu focus
/// (repeating while held, as a held d-pad does) and never hops; it is let go when the stick comes back
/// under `kStickRest` or turns to another arrow.
///
/// Controllers are opened when SDL reports them (at start and when plugged in) and closed when they
/// are pulled out; events carry the controller's instance id, so they are read whether or not the
/// controller was opened here (tests push them straight into SDL's queue).
class Gamepads {
  public:
    /// Fraction of the stick's full travel (both axes) that counts as a diagonal push.
    static constexpr float kStickPush = 0.5f;
    /// Both axes under this fraction re-arm the stick.
    static constexpr float kStickRest = 0.3f;

    Gamepads();
    ~Gamepads();
    Gamepads(const Gamepads&) = delete;
    Gamepads& operator=(const Gamepads&) = delete;

    /// Converts one controller event into `out`. True when it was a controller event (consumed).
    bool Translate(const SDL_Event& event, std::vector<InputEvent>& out);
    /// Controllers open now.
    int openCount() const { return static_cast<int>(m_open.size()); }

  private:
    struct Stick {
        float x = 0, y = 0;
        bool armed = true;
        /// The arrow the stick holds down for menu navigation; None while it holds none.
        KeyCode arrow = KeyCode::None;
    };
    void Open(int deviceIndex);
    void Close(int32_t instanceId);
    void StickMoved(int32_t instanceId, int axis, int16_t value, std::vector<InputEvent>& out);
    /// Holds `arrow` for the stick (None lets go), with the key events that takes.
    static void HoldArrow(Stick& s, KeyCode arrow, std::vector<InputEvent>& out);

    bool m_started = false;
    std::map<int32_t, _SDL_GameController*> m_open;
    std::map<int32_t, Stick> m_sticks;
};

}  // namespace marbo
