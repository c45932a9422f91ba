/*
 * Maps each input action to a fixed number of key and pad button slots, and reads and writes that
 * map as text. Defaults builds the starting map, Bind and Unbind edit it, and Parse and Serialize
 * carry it to and from storage. Two rules hold the parts together: a key or button belongs to one
 * slot at most, and an action for which HopDiagonal is true keeps at least one binding on each
 * device. The editing methods keep these rules step by step, while Problem checks a whole map and
 * is Parse's last test.
 */
#include "engine/input/bindings.h"

#include <algorithm>
#include <map>

namespace marbo {
namespace {

// Keeps empty parts, which Parse reads as empty slots: "a,,b" gives "a", "" and "b", and an empty
// text gives one empty part. The parts are views into `text` and must not outlive it.
std::vector<std::string_view> Split(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    size_t start = 0;
    while (true) {
        const size_t end = text.find(separator, start);
        parts.push_back(text.substr(start, end == std::string_view::npos ? end : end - start));
        if (end == std::string_view::npos) return parts;
        start = end + 1;
    }
}

std::optional<int> CodeFromName(InputDevice device, std::string_view name) {
    if (device == InputDevice::Keyboard) {
        auto key = KeyCodeFromName(name);
        // A name that maps to KeyCode::None counts as unknown, so it cannot fill a slot; an empty
        // slot is written as an empty name.
        if (!key || *key == KeyCode::None) return std::nullopt;
        return static_cast<int>(*key);
    }
    auto button = PadButtonFromName(name);
    if (!button) return std::nullopt;
    return static_cast<int>(*button);
}

}  // namespace

Bindings Bindings::Defaults() {
    Bindings b;
    // Fills slots from the front and leaves the rest as a new Row has them. The index is not
    // checked, so a list must not be longer than kSlots.
    auto set = [&b](InputAction a, std::initializer_list<KeyCode> keys,
                    std::initializer_list<PadButton> pads) {
        Row& row = b.m_rows[static_cast<size_t>(a)];
        size_t i = 0;
        for (KeyCode k : keys) row.keys[i++] = static_cast<int>(k);
        i = 0;
        for (PadButton p : pads) row.pads[i++] = static_cast<int>(p);
    };
    set(InputAction::RightForward, {KeyCode::E, KeyCode::UpArrow}, {PadButton::DPadUp});
    set(InputAction::LeftForward, {KeyCode::Q, KeyCode::LeftArrow}, {PadButton::DPadLeft});
    set(InputAction::RightBack, {KeyCode::C, KeyCode::RightArrow}, {PadButton::DPadRight});
    set(InputAction::LeftBack, {KeyCode::Z, KeyCode::DownArrow}, {PadButton::DPadDown});
    set(InputAction::Pause, {KeyCode::P, KeyCode::Menu}, {PadButton::Start});
    set(InputAction::Restart, {KeyCode::R}, {PadButton::Back});
    set(InputAction::Tap, {KeyCode::S, KeyCode::Space}, {PadButton::A});
    set(InputAction::Hint, {KeyCode::H}, {PadButton::Y});
    return b;
}

namespace {

Bindings& ActiveBindings() {
    // Built on first use, so it is ready even when asked for during static initialisation.
    static Bindings active = Bindings::Defaults();
    return active;
}

}  // namespace

const Bindings& Bindings::Active() {
    return ActiveBindings();
}

void Bindings::SetActive(const Bindings& bindings) {
    ActiveBindings() = bindings;
    // The counter is shared by all Bindings objects: Bind and Unbind move it too, even on a copy
    // that is not the active one.
    ++s_generation;
}

Bindings::Slots& Bindings::SlotsOf(InputAction action, InputDevice device) {
    Row& row = m_rows[static_cast<size_t>(action)];
    return device == InputDevice::Keyboard ? row.keys : row.pads;
}

const Bindings::Slots& Bindings::SlotsOf(InputAction action, InputDevice device) const {
    const Row& row = m_rows[static_cast<size_t>(action)];
    return device == InputDevice::Keyboard ? row.keys : row.pads;
}

int Bindings::Count(InputAction action, InputDevice device) const {
    const Slots& s = SlotsOf(action, device);
    return static_cast<int>(std::count_if(s.begin(), s.end(), [](int c) { return c != kEmpty; }));
}

std::optional<Binding> Bindings::Slot(InputAction action, InputDevice device, int slot) const {
    // Count is not a real action and is turned away here, before it could index m_rows.
    if (action == InputAction::Count || slot < 0 || slot >= kSlots) return std::nullopt;
    const int code = SlotsOf(action, device)[static_cast<size_t>(slot)];
    if (code == kEmpty) return std::nullopt;
    return Binding{device, code};
}

// Returns the first holder in action order, which is the only one as long as the map passes
// Problem.
std::optional<InputAction> Bindings::ActionOf(Binding binding) const {
    for (int a = 0; a < kInputActionCount; ++a) {
        const Slots& s = SlotsOf(static_cast<InputAction>(a), binding.device);
        if (std::find(s.begin(), s.end(), binding.code) != s.end()) return static_cast<InputAction>(a);
    }
    return std::nullopt;
}

std::vector<Binding> Bindings::Of(InputAction action, InputDevice device) const {
    std::vector<Binding> out;
    if (action == InputAction::Count) return out;
    for (int code : SlotsOf(action, device))
        if (code != kEmpty) out.push_back({device, code});
    return out;
}

// Puts a key or button into a slot by swapping, so it does not end up in two places. From the
// defaults, binding Space to Hint's first slot gives Tap the H that Hint had, and movedFrom names
// Tap. If the slot already holds the binding, nothing changes and the counter stays.
Bindings::Change Bindings::Bind(InputAction action, int slot, Binding binding) {
    if (action == InputAction::Count || slot < 0 || slot >= kSlots || binding.Reserved())
        return {Outcome::Refused, std::nullopt, std::nullopt};
    int& target = SlotsOf(action, binding.device)[static_cast<size_t>(slot)];
    if (target == binding.code) return {};
    // A full copy, because a refusal is only known after the swap has changed another action's
    // slot.
    const Bindings before = *this;
    const int previous = target;
    Change change{Outcome::Changed, std::nullopt, std::nullopt};
    // The slot that held the key or button takes the one the new slot had.
    for (int a = 0; a < kInputActionCount && !change.movedFrom; ++a)
        for (int& held : SlotsOf(static_cast<InputAction>(a), binding.device))
            if (held == binding.code) {
                // If the new slot was empty, the old holder receives kEmpty and simply loses the
                // binding. The holder may also be `action` itself, in which case its two slots
                // trade places.
                held = previous;
                change.movedFrom = static_cast<InputAction>(a);
                break;
            }
    target = binding.code;
    // Only the action that gave up the binding can have lost its last one, so it is the only one
    // tested. A HopDiagonal action whose single button went to an empty slot would have none left,
    // so the swap is undone and the caller learns which action stood in the way.
    if (change.movedFrom && HopDiagonal(*change.movedFrom) && Count(*change.movedFrom, binding.device) == 0) {
        *this = before;
        return {Outcome::Refused, std::nullopt, change.movedFrom};
    }
    ++s_generation;
    return change;
}

Bindings::Change Bindings::Unbind(InputAction action, InputDevice device, int slot) {
    if (action == InputAction::Count || slot < 0 || slot >= kSlots) return {};
    int& target = SlotsOf(action, device)[static_cast<size_t>(slot)];
    if (target == kEmpty) return {};
    // The slot is known to be filled here, so a count of 1 means it is the last binding on this
    // device.
    if (HopDiagonal(action) && Count(action, device) == 1) return {Outcome::Refused, std::nullopt, action};
    target = kEmpty;
    ++s_generation;
    return {Outcome::Changed, std::nullopt, std::nullopt};
}

// Writes one entry per action, joined by ';', with keys before the '|' and pad buttons after it.
// Empty slots keep their comma, so each binding returns to the same slot when Parse reads the
// text.
std::string Bindings::Serialize() const {
    std::string out;
    for (int a = 0; a < kInputActionCount; ++a) {
        const auto action = static_cast<InputAction>(a);
        if (!out.empty()) out += ';';
        out += std::string(InputActionName(action)) + '=';
        for (InputDevice device : {InputDevice::Keyboard, InputDevice::Pad}) {
            if (device == InputDevice::Pad) out += '|';
            const Slots& s = SlotsOf(action, device);
            for (size_t i = 0; i < s.size(); ++i) {
                if (i > 0) out += ',';
                if (s[i] != kEmpty) out += Binding{device, s[i]}.Name();
            }
        }
    }
    return out;
}

// Returns the first broken rule as a message, or an empty string when the map is sound. The lookup
// key includes the device, because a key and a pad button may share a code number without
// clashing.
std::string Bindings::Problem() const {
    std::map<std::pair<InputDevice, int>, InputAction> owner;
    for (int a = 0; a < kInputActionCount; ++a) {
        const auto action = static_cast<InputAction>(a);
        for (InputDevice device : {InputDevice::Keyboard, InputDevice::Pad}) {
            if (HopDiagonal(action) && Count(action, device) == 0)
                return std::string(InputActionName(action)) +
                       (device == InputDevice::Keyboard ? " has no key" : " has no pad button");
            for (int code : SlotsOf(action, device)) {
                if (code == kEmpty) continue;
                const Binding b{device, code};
                if (b.Reserved()) return std::string(b.Name()) + " cannot be bound";
                // emplace leaves the first owner in place when the code is already there, so the
                // message can name both actions.
                auto [it, fresh] = owner.emplace(std::pair(device, code), action);
                if (!fresh)
                    return std::string(b.Name()) + " is bound to both " +
                           std::string(InputActionName(it->second)) + " and " +
                           std::string(InputActionName(action));
            }
        }
    }
    return {};
}

// Starts from the defaults and replaces an action's row only when its entry reads well, so one
// damaged entry costs one action, not the whole text. The problems are collected as messages and
// the result is always usable.
Bindings::Loaded Bindings::Parse(std::string_view text) {
    Loaded loaded{Defaults(), {}};
    Bindings& b = loaded.bindings;
    std::vector<bool> seen(kInputActionCount, false);
    for (std::string_view entry : Split(text, ';')) {
        if (entry.empty()) continue;
        const size_t eq = entry.find('=');
        // Without a '=' this takes the whole entry as the name; the test below rejects it even if
        // that is a known action.
        const std::string_view name = entry.substr(0, eq);
        const auto action = InputActionFromName(name);
        if (!action || eq == std::string_view::npos) {
            loaded.problems.push_back("unknown entry \"" + std::string(entry) + "\" is skipped");
            continue;
        }
        if (seen[static_cast<size_t>(*action)]) {
            loaded.problems.push_back(std::string(name) + " is given twice; the second is skipped");
            continue;
        }
        // Marked before the slots are read, so a malformed entry still counts as given: a repeat
        // is skipped, and the action is not reported as missing as well.
        seen[static_cast<size_t>(*action)] = true;
        const std::vector<std::string_view> devices = Split(entry.substr(eq + 1), '|');
        // Filled on the side, so that an entry failing halfway does not leave part of its slots in
        // the map.
        Row row;
        // Exactly one '|' is required. A non-empty problem also keeps the loop below from running,
        // so `devices` is read only when it has two parts.
        std::string problem = devices.size() == 2 ? "" : "needs keys|pad buttons";
        for (size_t d = 0; d < devices.size() && problem.empty(); ++d) {
            const InputDevice device = d == 0 ? InputDevice::Keyboard : InputDevice::Pad;
            const std::vector<std::string_view> names = Split(devices[d], ',');
            if (names.size() != kSlots) {
                problem = "needs " + std::to_string(kSlots) + " slots per device";
                break;
            }
            Slots& slots = device == InputDevice::Keyboard ? row.keys : row.pads;
            for (size_t i = 0; i < names.size(); ++i) {
                if (names[i].empty()) continue;
                const auto code = CodeFromName(device, names[i]);
                if (!code) {
                    problem = "unknown " +
                              std::string(device == InputDevice::Keyboard ? "key" : "pad button") + " \"" +
                              std::string(names[i]) + "\"";
                    break;
                }
                slots[i] = *code;
            }
        }
        if (!problem.empty()) {
            loaded.problems.push_back(std::string(name) + ": " + problem + "; its default is used");
            continue;
        }
        b.m_rows[static_cast<size_t>(*action)] = row;
    }
    for (int a = 0; a < kInputActionCount; ++a) {
        const auto action = static_cast<InputAction>(a);
        if (seen[static_cast<size_t>(a)]) continue;
        // Texts stored before the hint panel had a binding have no Hint entry: that is an old text, not a
        // damaged one, so it is read without a warning.
        if (action != InputAction::Hint)
            loaded.problems.push_back(std::string(InputActionName(action)) +
                                      " is missing; its default is used");
        // A default the text gave to another action stays there (a hop moved onto H keeps it); the
        // missing action keeps the rest.
        for (InputDevice device : {InputDevice::Keyboard, InputDevice::Pad})
            for (int& code : b.SlotsOf(action, device))
                for (int other = 0; other < kInputActionCount && code != kEmpty; ++other)
                    if (seen[static_cast<size_t>(other)]) {
                        const Slots& held = b.SlotsOf(static_cast<InputAction>(other), device);
                        if (std::find(held.begin(), held.end(), code) != held.end()) code = kEmpty;
                    }
    }
    // Rows that are fine one by one can still clash. If two entries both list R, each is accepted
    // above, the clash shows only here, and the whole map returns to the defaults because neither
    // entry has a better claim.
    if (std::string problem = b.Problem(); !problem.empty()) {
        loaded.problems.push_back(problem + "; every action takes its default");
        b = Defaults();
    }
    return loaded;
}

}  // namespace marbo
