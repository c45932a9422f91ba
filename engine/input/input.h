#pragma once
#include <optional>
#include <string_view>

#include "engine/input/input_action.h"
#include "engine/input/input_event.h"
#include "engine/input/key_code.h"

namespace marbo {

/// Input as components read it, for the current frame. Reads neutral values (nothing pressed) when no
/// input system is installed. Positions are pixels from the bottom-left corner of the screen, y up.
class Input {
  public:
    /// Button 0 is the primary pointer: the left mouse button or the first finger; 1 right, 2 middle.
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
    static Vec2 mousePosition();

    static int touchCount();
    static Touch GetTouch(int index);

    static bool GetKey(KeyCode key);
    static bool GetKeyDown(KeyCode key);
    static bool GetKeyUp(KeyCode key);
    /// By name, as KeyCodeFromName reads it ("escape", "s", "up"...). An unknown name logs one error
    /// and reads false.
    static bool GetKey(std::string_view name);
    static bool GetKeyDown(std::string_view name);
    static bool GetKeyUp(std::string_view name);
    static bool GetKey(const char* name) { return GetKey(std::string_view(name)); }
    static bool GetKeyDown(const char* name) { return GetKeyDown(std::string_view(name)); }
    static bool GetKeyUp(const char* name) { return GetKeyUp(std::string_view(name)); }

    /// A key or pad button bound to `action` went down this frame (Bindings::Active names them).
    static bool GetActionDown(InputAction action);
    /// The device of the last key or pad button pressed.
    static InputDevice lastDevice();

    /// A key or mouse button is held / went down this frame.
    static bool anyKey();
    static bool anyKeyDown();
    /// Text typed this frame (UTF-8).
    static std::string_view inputString();
    /// The device's acceleration in g; zero on desktops.
    static Vec3 acceleration();

    /// Makes a swipe along a screen diagonal from the screen centre: the primary pointer goes down at
    /// the next input step and up one frame later, exactly as a finger would.
    static void SyntheticSwipe(ScreenDiagonal diagonal);
};

}  // namespace marbo
