#pragma once
#include <cstdint>
#include <vector>

#include "engine/input/gamepads.h"
#include "engine/input/input_source.h"

union SDL_Event;

namespace marbo {

/// Input from an SDL window. The window's event hook hands every SDL_Event to InputFeedSdlEvent, which
/// converts it here, once, into the engine's convention (pixels from the bottom-left corner, y up) and
/// queues it for the next input step.
///
/// Mouse rows flip as y = height − 1 − row, so the bottom row reads 0 and the top row height − 1;
/// fingers (reported by SDL in 0..1 of the window) flip as y = (1 − fy) × height. SDL's mouse events
/// made from touches and its touches made from the mouse are dropped: each device reports once.
/// The Android back key reads as Escape. Game controllers are read through `Gamepads`.
class SdlInputSource : public InputSource {
  public:
    /// Converts and queues one SDL event for a screen of `screenSize` pixels. True when the event
    /// was input (and so consumed).
    bool Feed(const SDL_Event& event, Vec2 screenSize);
    /// Converts without queuing (also used by tests).
    bool Translate(const SDL_Event& event, Vec2 screenSize, std::vector<InputEvent>& out);
    void Poll(int64_t frame, std::vector<InputEvent>& out) override;
    const Gamepads& gamepads() const { return m_gamepads; }

  private:
    int FingerSlot(int64_t sdlFinger, bool create);
    void ReleaseFinger(int64_t sdlFinger);

    Gamepads m_gamepads;
    std::vector<InputEvent> m_queue;
    std::vector<int64_t> m_fingers;  // SDL finger ids by small finger id
    std::vector<bool> m_fingerUsed;
};

/// The window's event hook: feeds the current engine's SDL input source. Window resizes also update the
/// input system's screen size at once. Returns true when the event was input.
bool InputFeedSdlEvent(const SDL_Event& event);

}  // namespace marbo
