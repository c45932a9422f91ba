#pragma once
#include "engine/render/window.h"

namespace marbo {

/// The player's window: its size in a window and the fullscreen choice, kept in the store so the next
/// start opens it the same way.
namespace WindowChoice {

/// The smallest and largest window kept; a stored size outside is ignored.
constexpr int kMinSide = 320;
constexpr int kMaxSide = 16384;

/// `base` with the stored size and fullscreen choice over it, when they were stored and are sane.
WindowSettings Restore(WindowSettings base);
/// Stores a window's size (unless fullscreen, which keeps the windowed size) and its fullscreen choice.
void Save(int width, int height, bool fullscreen);

}  // namespace WindowChoice

}  // namespace marbo
