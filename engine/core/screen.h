#pragma once

namespace marbo {

/// The screen (window) size in pixels, as the window last reported it: 1280 × 720 until then, and again
/// once no input system is running (headless runs, tests without input).
class Screen {
  public:
    static int width();
    static int height();

    /// Called by the input system when the window reports its size; sizes that are not positive are ignored.
    static void SetSize(int width, int height);
    /// Back to 1280 × 720.
    static void Reset();

    static constexpr int kDefaultWidth = 1280;
    static constexpr int kDefaultHeight = 720;
};

}  // namespace marbo
