#pragma once
#include <string>
#include <string_view>

#include "engine/core/math.h"

namespace marbo::ui {

/// The outcome of a driver step: ok, or what went wrong in words a failing test can print.
struct DriverResult {
    bool ok = false;
    std::string error;
    explicit operator bool() const { return ok; }
};

/// Headless frame step the drivers run with.
inline constexpr float kDriverFrame = 1.f / 60.f;

/// Taps a screen pixel as a player would: pointer down in the next frame, up in the one after, through
/// the scripted input source, running both frames.
DriverResult Tap(Vec2 screen, float dt = kDriverFrame);

/// Taps the centre of the active button (or toggle, or other pressable widget) named `name`; the hit
/// test decides what the tap reaches. Fails when no such widget is active, the source is not scripted,
/// or the tap did not make that widget act (covered by something, not interactable).
DriverResult Press(std::string_view name, float dt = kDriverFrame);

/// Presses the active slider named `name` at the point of `value` along it (one tap, two frames), as a
/// player would drag it there. The slider's value comes from the pointer's position, so it matches
/// `value` to float precision unless a listener changes it.
DriverResult SetSlider(std::string_view name, float value, float dt = kDriverFrame);

/// Taps the active text field named `name`, types `text` in the next frame (the field's limit applies)
/// and, with `submit`, presses Return to end the edit: four or five frames in all.
DriverResult Type(std::string_view name, std::string_view text, bool submit = true, float dt = kDriverFrame);

}  // namespace marbo::ui
