/*
 * Holds one process-wide window size, read and changed through static functions.
 */
#include "engine/core/screen.h"

namespace marbo {

namespace {
int g_width = Screen::kDefaultWidth;
int g_height = Screen::kDefaultHeight;
}  // namespace

int Screen::width() {
    return g_width;
}

int Screen::height() {
    return g_height;
}

void Screen::SetSize(int width, int height) {
    // One bad side rejects both: 800 × 0 leaves width and height as they were.
    if (width <= 0 || height <= 0) return;
    g_width = width;
    g_height = height;
}

void Screen::Reset() {
    g_width = kDefaultWidth;
    g_height = kDefaultHeight;
}

}  // namespace marbo
