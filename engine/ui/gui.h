#pragma once
#include <string_view>

#include "engine/ui/rect.h"

namespace marbo {

/// Immediate-mode widgets for OnGUI steps (debug panels, test consoles), drawn over every canvas.
/// Rects are screen pixels from the bottom-left corner, y up, like every screen position in the engine.
class GUI {
  public:
    /// Draws a button; true in the frame a tap (press and release inside the rect) completes on it, or
    /// Return presses it with the key focus on it (see FocusNavigator).
    static bool Button(const Rect& rect, std::string_view label);
    /// Draws a text, upper-left aligned in the rect.
    static void Label(const Rect& rect, std::string_view text);
    /// Draws a dark box with a centred caption.
    static void Box(const Rect& rect, std::string_view text);

    /// Pixel size of GUI text.
    static constexpr int kFontPixels = 18;
};

}  // namespace marbo
