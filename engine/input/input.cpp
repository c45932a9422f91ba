/*
 * Forwards static input queries to whichever InputSystem is current, looked up afresh on every
 * call, so nothing here outlives a change of system. Without one, each query returns a fixed
 * fallback. Queries by key name first resolve the name through Lookup, then take the same path as
 * those by KeyCode. The only state kept here is the set of unknown names already reported.
 */
#include "engine/input/input.h"

#include <set>
#include <string>

#include "engine/core/log.h"
#include "engine/input/input_system.h"

namespace marbo {
namespace {

// Resolves a key name and logs an unknown one once per distinct spelling for the life of the
// process, so a component polling a bad name every frame does not flood the log.
std::optional<KeyCode> Lookup(std::string_view name) {
    auto key = KeyCodeFromName(name);
    if (!key) {
        static std::set<std::string, std::less<>> reported;
        if (reported.insert(std::string(name)).second)
            Log::Error("Input Key named: " + std::string(name) + " is unknown");
    }
    return key;
}

}  // namespace

bool Input::GetMouseButton(int button) {
    const InputSystem* s = InputSystem::Current();
    return s && s->GetMouseButton(button);
}

bool Input::GetMouseButtonDown(int button) {
    const InputSystem* s = InputSystem::Current();
    return s && s->GetMouseButtonDown(button);
}

bool Input::GetMouseButtonUp(int button) {
    const InputSystem* s = InputSystem::Current();
    return s && s->GetMouseButtonUp(button);
}

// The fallback (0, 0) is also a real position, the bottom-left corner, so it can't be used to
// detect a missing system.
Vec2 Input::mousePosition() {
    const InputSystem* s = InputSystem::Current();
    return s ? s->mousePosition() : Vec2(0, 0);
}

int Input::touchCount() {
    const InputSystem* s = InputSystem::Current();
    return s ? s->touchCount() : 0;
}

// Without a system this is a default Touch, whose phase is Began; check touchCount first, or it
// reads as a new touch.
Touch Input::GetTouch(int index) {
    const InputSystem* s = InputSystem::Current();
    return s ? s->GetTouch(index) : Touch{};
}

bool Input::GetKey(KeyCode key) {
    const InputSystem* s = InputSystem::Current();
    return s && s->GetKey(key);
}

bool Input::GetKeyDown(KeyCode key) {
    const InputSystem* s = InputSystem::Current();
    return s && s->GetKeyDown(key);
}

bool Input::GetKeyUp(KeyCode key) {
    const InputSystem* s = InputSystem::Current();
    return s && s->GetKeyUp(key);
}

// An empty lookup stops at the &&, so the key is dereferenced only when the name was known.
bool Input::GetKey(std::string_view name) {
    auto key = Lookup(name);
    return key && GetKey(*key);
}

bool Input::GetKeyDown(std::string_view name) {
    auto key = Lookup(name);
    return key && GetKeyDown(*key);
}

bool Input::GetKeyUp(std::string_view name) {
    auto key = Lookup(name);
    return key && GetKeyUp(*key);
}

bool Input::GetActionDown(InputAction action) {
    const InputSystem* s = InputSystem::Current();
    return s && s->GetActionDown(action);
}

InputDevice Input::lastDevice() {
    const InputSystem* s = InputSystem::Current();
    return s ? s->lastDevice() : InputDevice::Keyboard;
}

bool Input::anyKey() {
    const InputSystem* s = InputSystem::Current();
    return s && s->anyKey();
}

bool Input::anyKeyDown() {
    const InputSystem* s = InputSystem::Current();
    return s && s->anyKeyDown();
}

// The returned view owns no text; copy it if it has to be kept beyond the current frame.
std::string_view Input::inputString() {
    const InputSystem* s = InputSystem::Current();
    return s ? std::string_view(s->inputString()) : std::string_view();
}

Vec3 Input::acceleration() {
    const InputSystem* s = InputSystem::Current();
    return s ? s->acceleration() : Vec3(0, 0, 0);
}

// With no system installed the swipe is dropped, not queued for a later one.
void Input::SyntheticSwipe(ScreenDiagonal diagonal) {
    if (InputSystem* s = InputSystem::Current()) s->SyntheticSwipe(diagonal);
}

}  // namespace marbo
