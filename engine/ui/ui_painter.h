#pragma once
#include <vector>

#include "engine/ui/rect.h"
#include "engine/ui/ui_draw_list.h"

namespace marbo {

class UiSystem;

/// What a graphic draws into during a UI pass: the frame's quads plus the fade and clip inherited
/// from canvas groups and masks above it.
class UiPainter {
  public:
    UiPainter(UiSystem& ui, std::vector<UiQuad>& out) : m_ui(ui), m_out(out) {}

    UiSystem& ui() const { return m_ui; }
    /// Alpha multiplier of the enclosing canvas groups.
    float alpha = 1.f;
    /// Quads are cut to this rect when `clipping` (pixels).
    Rect clip;
    bool clipping = false;

    /// Adds a quad after applying the fade and the clip; drops it when nothing of it would show.
    void Add(UiQuad quad);

  private:
    UiSystem& m_ui;
    std::vector<UiQuad>& m_out;
};

/// Cuts a quad to a rect, moving its texture coordinates with its edges. False when nothing is left.
bool ClipQuad(UiQuad& quad, const Rect& clip);

}  // namespace marbo
