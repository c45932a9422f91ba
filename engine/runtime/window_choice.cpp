/*
 * Carries the window's size and fullscreen choice from one run to the next through PlayerPrefs.
 * Restore lays the stored values over the settings it is given, and Save writes only values that
 * differ from the stored ones, so repeated calls with the same window write nothing.
 */
#include "engine/runtime/window_choice.h"

#include "engine/store/player_prefs.h"

namespace marbo::WindowChoice {
namespace {

constexpr const char* kWidthKey = "WindowWidth";
constexpr const char* kHeightKey = "WindowHeight";
constexpr const char* kFullscreenKey = "WindowFullscreen";

bool Sane(int side) {
    return side >= kMinSide && side <= kMaxSide;
}

}  // namespace

WindowSettings Restore(WindowSettings base) {
    const int w = PlayerPrefs::GetInt(kWidthKey, 0);
    const int h = PlayerPrefs::GetInt(kHeightKey, 0);
    // A missing key reads as 0, which Sane rejects. Both sides have to pass, so a stored width is
    // never paired with the height from base.
    if (Sane(w) && Sane(h)) {
        base.width = w;
        base.height = h;
    }
    if (PlayerPrefs::HasKey(kFullscreenKey)) base.fullscreen = PlayerPrefs::GetInt(kFullscreenKey) != 0;
    return base;
}

void Save(int width, int height, bool fullscreen) {
    // The fallback -1 matches neither 0 nor 1, so the first choice is written even when it is
    // false.
    if (PlayerPrefs::GetInt(kFullscreenKey, -1) != (fullscreen ? 1 : 0))
        PlayerPrefs::SetInt(kFullscreenKey, fullscreen ? 1 : 0);
    if (fullscreen || !Sane(width) || !Sane(height)) return;
    if (PlayerPrefs::GetInt(kWidthKey) != width) PlayerPrefs::SetInt(kWidthKey, width);
    if (PlayerPrefs::GetInt(kHeightKey) != height) PlayerPrefs::SetInt(kHeightKey, height);
}

}  // namespace marbo::WindowChoice
