#pragma once
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/type_builder.h"
#include "engine/input/bindings.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"

namespace marbo::game {

/// The controls page of the settings: a row per action with two key slots and two pad slots. Pressing a
/// slot waits for the next key or pad button and binds it there (Escape or B cancels the wait; a key
/// pressed for a pad slot, or a button for a key slot, is refused and the wait goes on). A key another
/// action held moves here and that action takes the slot's old key: both slots are marked and the status
/// line names the move. UNBIND then a slot empties it; a hop keeps its last key and its last button.
/// RESET TO DEFAULTS restores every binding. Every change is stored at once.
class ControlsPage : public marbo::Component {
    MARBO_COMPONENT(ControlsPage)
  public:
    static constexpr int kSlotsPerAction = 2 * marbo::Bindings::kSlots;

    /// The slot buttons, a row per action in InputAction order: key, key, pad button, pad button.
    std::vector<marbo::Handle<marbo::Button>> slots;
    /// One line under the rows: what the page waits for, what moved, what was refused.
    marbo::Handle<marbo::Text> status;
    marbo::Handle<marbo::Button> unbindButton;

    /// A slot button's handler: waits for a binding, or empties the slot after UNBIND.
    void PressSlot(int index);
    /// Arms (or disarms) emptying the next slot pressed.
    void ToggleUnbind();
    void ResetToDefaults();

    /// The slot that waits for a key or button; -1 when none does.
    int waitingSlot() const { return m_waiting; }
    bool unbindArmed() const { return m_unbindArmed; }
    /// The slots marked by the last move of a binding from one action to another.
    const std::vector<int>& markedSlots() const { return m_marked; }

    /// The words of a status line in the current language: the sheet text `textId` with `{binding}`,
    /// `{action}`, `{other}` and `{Back}` filled in for `device`.
    static std::string StatusText(const std::string& textId, marbo::Binding binding,
                                  marbo::InputAction action, marbo::InputAction other,
                                  marbo::InputDevice device);

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    static void Describe(marbo::TypeBuilder<ControlsPage>& t) {
        t.Field("slots", &ControlsPage::slots)
            .Field("status", &ControlsPage::status)
            .Field("unbindButton", &ControlsPage::unbindButton);
        t.Method("PressSlot", &ControlsPage::PressSlot)
            .Method("ToggleUnbind", &ControlsPage::ToggleUnbind)
            .Method("ResetToDefaults", &ControlsPage::ResetToDefaults);
    }

  private:
    /// What the status line says; its words are built again when the language or the device changes.
    struct Status {
        std::string textId;
        marbo::Binding binding;
        marbo::InputAction action = marbo::InputAction::Count;
        marbo::InputAction other = marbo::InputAction::Count;
    };
    void Wait(int index);
    void Taken(marbo::Binding binding);
    void StopWaiting();
    void Say(Status status);
    void Refresh();

    int m_waiting = -1;
    bool m_unbindArmed = false;
    std::vector<int> m_marked;
    Status m_status;
    int m_generation = -1;
    marbo::InputDevice m_device = marbo::InputDevice::Keyboard;
    std::string m_language;
    bool m_dirty = true;
};

}  // namespace marbo::game
