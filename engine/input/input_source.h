#pragma once
#include <cstdint>
#include <vector>

#include "engine/input/input_event.h"

namespace marbo {

/// Where input comes from: a window's event queue, a script, a test. The input system polls it once per
/// frame, at the start of the frame.
class InputSource {
  public:
    virtual ~InputSource() = default;
    /// Appends the events due by `frame` (the engine's frame count, first frame 1), in order.
    virtual void Poll(int64_t frame, std::vector<InputEvent>& out) = 0;
};

}  // namespace marbo
