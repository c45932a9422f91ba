#pragma once
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/input_action.h"

namespace marbo {

/// Which keys and pad buttons make each action: two key slots and two pad slots per action. A key or
/// button makes at most one action, and every hop keeps at least one key and one pad button, so a set
/// of bindings is always playable.
///
/// Binding a key that another slot holds moves it: the slot that held it takes the key the new slot had
/// before (so two actions swap keys, and binding into an empty slot leaves the old slot empty). A move
/// that would leave a hop with nothing on that device is refused, and so is unbinding a hop's last key
/// or button.
///
/// The stored form is one text, an entry per action: `RightForward=E,UpArrow|DPadUp,` — the two key
/// slots, then the two pad slots, names as KeyCodeName and PadButtonName write them, an empty name for an
/// empty slot.
class Bindings {
  public:
    static constexpr int kSlots = 2;

    /// What a Bind or Unbind did.
    enum class Outcome { Changed, Unchanged, Refused };
    struct Change {
        Outcome outcome = Outcome::Unchanged;
        /// Bind: the action the binding was taken from (it may be the same action's other slot).
        std::optional<InputAction> movedFrom;
        /// Refused: the hop that would have been left without a key or button.
        std::optional<InputAction> wouldEmpty;
    };

    /// Bindings as read from a stored text, with what was wrong in it.
    struct Loaded;

    /// E / up arrow hop up-right, Q / left up-left, C / right down-right, Z / down down-left, with the
    /// d-pad as the arrows; P and Menu or Start pause, R or Back restart, S, Space or A tap.
    static Bindings Defaults();

    /// The bindings the input system reads.
    static const Bindings& Active();
    /// Puts `bindings` in force.
    static void SetActive(const Bindings& bindings);
    /// Goes up by one at every change of any bindings, so displays of them know to refresh.
    static int Generation() { return s_generation; }

    std::optional<Binding> Slot(InputAction action, InputDevice device, int slot) const;
    /// The action `binding` makes, if any.
    std::optional<InputAction> ActionOf(Binding binding) const;
    /// The action's bindings of one device, in slot order.
    std::vector<Binding> Of(InputAction action, InputDevice device) const;

    /// Binds `binding` into a slot of `action` (its device is the binding's). Reserved keys and buttons
    /// are refused.
    Change Bind(InputAction action, int slot, Binding binding);
    /// Empties one slot; refused when it holds a hop's last binding of its device.
    Change Unbind(InputAction action, InputDevice device, int slot);

    std::string Serialize() const;
    /// Reads a stored text: an action whose entry is missing or unreadable keeps its defaults; a text that
    /// would leave a key on two actions or a hop without a key or button gives the defaults whole.
    static Loaded Parse(std::string_view text);

    bool operator==(const Bindings&) const = default;

  private:
    static constexpr int kEmpty = -1;
    using Slots = std::array<int, kSlots>;
    struct Row {
        Slots keys{kEmpty, kEmpty};
        Slots pads{kEmpty, kEmpty};
        bool operator==(const Row&) const = default;
    };
    Slots& SlotsOf(InputAction action, InputDevice device);
    const Slots& SlotsOf(InputAction action, InputDevice device) const;
    int Count(InputAction action, InputDevice device) const;
    /// Empty when the set is playable, else what is wrong with it.
    std::string Problem() const;

    std::array<Row, kInputActionCount> m_rows{};
    static inline int s_generation = 0;
};

struct Bindings::Loaded {
    Bindings bindings;
    /// One line per thing that was wrong and fell back to the defaults; empty for a clean text.
    std::vector<std::string> problems;
};

}  // namespace marbo
