#pragma once
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/input_event.h"

namespace marbo {

/// One event of an input script and the frame it belongs to (the engine's frame count, first frame 1).
struct ScriptedEvent {
    int64_t frame = 1;
    InputEvent event;
};

/// A parsed input script, or the first error with its line number.
struct InputScript {
    std::vector<ScriptedEvent> events;
    std::string error;
    bool ok() const { return error.empty(); }
};

/// The input script format: one event per line, `FRAME COMMAND ARGS`, frames never going back.
/// Positions are pixels from the bottom-left corner of the screen, y up. Blank lines and lines whose
/// first character other than a space is '#' are skipped.
///
///     120 down 640 360        primary pointer (left button) pressed; an optional third number picks
///     121 move 700 400        the mouse button (0 left, 1 right, 2 middle)
///     124 up 900 600
///     125 touch 1 down 10 20  finger 1 touches; also `touch ID move X Y`, `touch ID up X Y`
///     130 key Escape          key pressed (names as KeyCodeFromName reads them)
///     131 keyup Escape
///     133 pad DPadUp          pad button pressed (names as PadButtonFromName reads them)
///     134 padup DPadUp
///     135 navkey UpArrow      a navigation-only press (a pad stick): moves a menu focus, never hops
///     132 text Hello there    typed text: everything after "text " up to the end of the line
///     200 swipe RightForward  synthetic swipe (down now, up next frame) from the screen centre, or
///     210 swipe LeftBack 100 100   from the given start
///     300 focus 0             application lost (0) or gained (1) focus; `pause 1` / `pause 0` likewise
///     310 accel 0.1 0 -1      device acceleration in g
///     320 resize 1920 1080    screen size in pixels
///     400 quit
InputScript ParseInputScript(std::string_view text);
/// Reads and parses a script file; errors name the file.
InputScript LoadInputScript(const std::filesystem::path& path);

/// The event's line without its frame number, e.g. "down 640 360".
std::string FormatInputEvent(const InputEvent& event);

}  // namespace marbo
