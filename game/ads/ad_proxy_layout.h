#pragma once
#include "engine/core/screen.h"
#include "engine/ui/rect.h"

namespace marbo::game {

/// A substitute ad screen's button: half the screen wide, centred, `rowsFromTop` tenths of the screen
/// below its top edge and two tenths tall (GUI rects count y up from the bottom).
inline marbo::Rect AdProxyButtonRect(int rowsFromTop) {
    const int w = Screen::width(), h = Screen::height();
    const int tenth = h / 10;
    const int top = rowsFromTop * tenth;
    return {float(w / 4), float(h - top - 2 * tenth), float(w / 2), float(2 * tenth)};
}

}  // namespace marbo::game
