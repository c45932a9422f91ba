/*
 * Lets the player rebind controls and keeps the page's buttons and status line in step with the
 * bindings. A slot press either starts a capture, whose result comes back later through a
 * callback, or empties the slot when unbinding is armed. Changes are made on a copy of the active
 * bindings and stored only when the outcome says they changed something. Handlers report through
 * one status record, and a single refresh repaints everything from the current state. At most one
 * slot waits at a time.
 */
#include "game/menus/controls_page.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/input/input.h"
#include "engine/input/input_system.h"
#include "engine/text/localization.h"
#include "game/save/stored_bindings.h"
#include "game/text/binding_names.h"

namespace marbo::game {

MARBO_DEFINE_TYPE(ControlsPage)

namespace {

const Color kSlotColor{58 / 255.f, 74 / 255.f, 117 / 255.f, 1};
const Color kEmptyColor{36 / 255.f, 44 / 255.f, 70 / 255.f, 1};
const Color kWaitingColor{245 / 255.f, 0, 92 / 255.f, 1};
const Color kMovedColor{224 / 255.f, 150 / 255.f, 20 / 255.f, 1};
const Color kButtonColor{58 / 255.f, 74 / 255.f, 117 / 255.f, 1};

// Indexed by the numeric value of InputAction, so the order here must follow the enum, and a new
// action needs an entry at its own position.
constexpr const char* kActionTextIds[] = {
    "CONTROLS_RIGHT_FORWARD", "CONTROLS_LEFT_FORWARD", "CONTROLS_RIGHT_BACK", "CONTROLS_LEFT_BACK",
    "CONTROLS_PAUSE",         "CONTROLS_RESTART",      "CONTROLS_TAP",        "CONTROLS_HINT"};

struct SlotPlace {
    InputAction action;
    InputDevice device;
    int slot;
};

// Splits a flat button index into action, device and slot. With two slots per device, index 7
// gives action 1 (7 / 4) and remainder 3, which is the pad's slot 1.
SlotPlace PlaceOf(int index) {
    const int within = index % ControlsPage::kSlotsPerAction;
    return {static_cast<InputAction>(index / ControlsPage::kSlotsPerAction),
            within < Bindings::kSlots ? InputDevice::Keyboard : InputDevice::Pad, within % Bindings::kSlots};
}

// The inverse of PlaceOf: action 1, pad, slot 1 gives 1 * 4 + 2 + 1 = 7. The two must change
// together.
int IndexOf(InputAction action, InputDevice device, int slot) {
    return static_cast<int>(action) * ControlsPage::kSlotsPerAction +
           (device == InputDevice::Pad ? Bindings::kSlots : 0) + slot;
}

// Count stands for "no action" in a status and has no entry in the table, so it must not be used
// as an index.
std::string ActionName(InputAction action) {
    return action == InputAction::Count ? std::string()
                                        : Localization::GetText(kActionTextIds[static_cast<size_t>(action)]);
}

void Replace(std::string& text, std::string_view mark, const std::string& value) {
    // The search resumes after the inserted value, so a value that itself contains the mark cannot
    // make the loop run forever.
    for (size_t at = text.find(mark); at != std::string::npos; at = text.find(mark, at + value.size()))
        text.replace(at, mark.size(), value);
}

}  // namespace

void ControlsPage::OnEnable() {
    m_marked.clear();
    m_unbindArmed = false;
    Say({});
}

// Ends the capture with the page, so a key pressed after it closes is not bound to a slot.
void ControlsPage::OnDisable() {
    StopWaiting();
}

void ControlsPage::PressSlot(int index) {
    if (index < 0 || index >= kInputActionCount * kSlotsPerAction) return;
    if (!m_unbindArmed) {
        Wait(index);
        return;
    }
    // Arming lasts for one slot press, even if that press is refused or finds the slot empty.
    m_unbindArmed = false;
    const SlotPlace p = PlaceOf(index);
    Bindings next = Bindings::Active();
    // Read before Unbind so that a refusal can still name the binding that has to stay.
    const auto held = next.Slot(p.action, p.device, p.slot);
    const Bindings::Change change = next.Unbind(p.action, p.device, p.slot);
    m_marked.clear();
    if (change.outcome == Bindings::Outcome::Refused) {
        Say({"CONTROLS_KEEP_LAST", held.value_or(Binding{}), p.action, InputAction::Count});
        return;
    }
    if (change.outcome == Bindings::Outcome::Changed) StoreBindings(next);
    Say({});
}

void ControlsPage::Wait(int index) {
    InputSystem* input = InputSystem::Current();
    if (!input) return;
    m_waiting = index;
    m_marked.clear();
    Say({PlaceOf(index).device == InputDevice::Keyboard ? "CONTROLS_WAITING_KEY" : "CONTROLS_WAITING_BUTTON",
         {},
         PlaceOf(index).action,
         InputAction::Count});
    // The press may come after the page is gone. The callback holds a handle instead of a bare
    // pointer and does nothing if the handle no longer yields a page.
    Handle<ControlsPage> self(this);
    input->CaptureNextPress([self](Binding b) {
        if (ControlsPage* page = self.Get()) page->Taken(b);
    });
}

void ControlsPage::StopWaiting() {
    if (m_waiting < 0) return;
    // Cleared before the capture is cancelled: should a callback still arrive, Taken finds -1 and
    // binds nothing.
    m_waiting = -1;
    m_dirty = true;
    if (InputSystem* input = InputSystem::Current()) input->CancelCapture();
}

void ControlsPage::Taken(Binding binding) {
    // The waiting slot is taken and cleared first, so every early return below leaves the page no
    // longer waiting. Only the wrong-device case starts a new wait.
    const int index = m_waiting;
    m_waiting = -1;
    m_dirty = true;
    if (index < 0) return;
    // A reserved binding ends the wait and clears the message without changing any slot.
    if (binding.Reserved()) {
        Say({});
        return;
    }
    const SlotPlace p = PlaceOf(index);
    if (binding.device != p.device) {
        // A key for a pad slot or a button for a key slot: the slot goes on waiting.
        Wait(index);
        // Must follow Wait, which sets its own prompt; this message replaces it and tells the
        // player why the press was not taken.
        Say({p.device == InputDevice::Keyboard ? "CONTROLS_NEEDS_KEY" : "CONTROLS_NEEDS_BUTTON", binding,
             p.action, InputAction::Count});
        return;
    }
    // Kept because after Bind the new set no longer shows which slot held the binding; the marking
    // below looks it up here.
    const Bindings before = Bindings::Active();
    Bindings next = before;
    const Bindings::Change change = next.Bind(p.action, p.slot, binding);
    if (change.outcome == Bindings::Outcome::Refused) {
        Say({"CONTROLS_KEEP_LAST", binding, change.wouldEmpty.value_or(p.action), InputAction::Count});
        return;
    }
    if (change.outcome == Bindings::Outcome::Unchanged) {
        Say({});
        return;
    }
    StoreBindings(next);
    // A binding that was free, or that moved within the same action, took nothing from another
    // action, so nothing is marked.
    if (!change.movedFrom || *change.movedFrom == p.action) {
        Say({});
        return;
    }
    // Both ends of the move are marked: the slot it came from (now holding this slot's old key) and this.
    for (int s = 0; s < Bindings::kSlots; ++s)
        if (before.Slot(*change.movedFrom, p.device, s) == std::optional<Binding>(binding))
            m_marked.push_back(IndexOf(*change.movedFrom, p.device, s));
    m_marked.push_back(index);
    Say({"CONTROLS_MOVED", binding, p.action, *change.movedFrom});
}

void ControlsPage::ToggleUnbind() {
    // Without this, a slot already waiting would still take the next key while the page asks for a
    // slot to empty.
    StopWaiting();
    m_unbindArmed = !m_unbindArmed;
    m_marked.clear();
    Say(m_unbindArmed ? Status{"CONTROLS_UNBIND_CHOOSE", {}, InputAction::Count, InputAction::Count}
                      : Status{});
}

void ControlsPage::ResetToDefaults() {
    StopWaiting();
    m_unbindArmed = false;
    m_marked.clear();
    StoreBindings(Bindings::Defaults());
    Say({"CONTROLS_RESET_DONE", {}, InputAction::Count, InputAction::Count});
}

void ControlsPage::Say(Status s) {
    m_status = std::move(s);
    m_dirty = true;
    Refresh();
}

// Repaints only when something shown may have changed. The generation number catches bindings
// changed elsewhere; device and language matter because the status line's words depend on them.
void ControlsPage::Update() {
    const InputDevice device = Input::lastDevice();
    const std::string language = Localization::CurrentLanguage();
    if (m_dirty || Bindings::Generation() != m_generation || device != m_device || language != m_language)
        Refresh();
}

void ControlsPage::Refresh() {
    // Records the values being painted, so the next Update finds no difference and does not
    // repaint.
    m_dirty = false;
    m_generation = Bindings::Generation();
    m_device = Input::lastDevice();
    m_language = Localization::CurrentLanguage();
    const Bindings& active = Bindings::Active();
    for (size_t i = 0; i < slots.size(); ++i) {
        Button* button = slots[i].Get();
        if (!button) continue;
        const int index = static_cast<int>(i);
        const SlotPlace p = PlaceOf(index);
        // Buttons beyond the last action are treated as empty instead of looking up an action that
        // does not exist.
        const auto bound =
            p.action < InputAction::Count ? active.Slot(p.action, p.device, p.slot) : std::nullopt;
        const bool marked = std::find(m_marked.begin(), m_marked.end(), index) != m_marked.end();
        // The order sets the priority: a waiting slot shows as waiting even if it is bound, and a
        // moved one shows as moved before it shows as merely bound.
        button->colors.normalColor = index == m_waiting ? kWaitingColor
                                     : marked           ? kMovedColor
                                     : bound            ? kSlotColor
                                                        : kEmptyColor;
        if (Text* label = button->gameObject().GetComponentInChildren<Text>(true))
            label->text = index == m_waiting ? "..." : bound ? BindingName(*bound) : "-";
    }
    if (Button* unbind = unbindButton.Get())
        unbind->colors.normalColor = m_unbindArmed ? kWaitingColor : kButtonColor;
    Text* line = status.Get();
    if (!line) return;
    line->text = StatusText(m_status.textId, m_status.binding, m_status.action, m_status.other, m_device);
}

std::string ControlsPage::StatusText(const std::string& textId, Binding binding, InputAction action,
                                     InputAction other, InputDevice device) {
    // An empty id means no message and clears the line without a text lookup.
    if (textId.empty()) return {};
    std::string text = Localization::GetText(textId);
    Replace(text, "{binding}", BindingName(binding));
    Replace(text, "{action}", ActionName(action));
    Replace(text, "{other}", ActionName(other));
    return FillBindingNames(text, device);
}

}  // namespace marbo::game
