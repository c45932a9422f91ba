#include "engine/input/bindings.h"

#include <gtest/gtest.h>

namespace marbo {
namespace {

using Outcome = Bindings::Outcome;
const Binding kE = Binding::Key(KeyCode::E);
const Binding kQ = Binding::Key(KeyCode::Q);
const Binding kW = Binding::Key(KeyCode::W);

TEST(Bindings, BindingATakenKeySwapsItWithTheSlotsOldKey) {
    Bindings b = Bindings::Defaults();
    // Q belongs to LeftForward; bound into RightForward's first slot, LeftForward takes E in exchange.
    const Bindings::Change c = b.Bind(InputAction::RightForward, 0, kQ);
    EXPECT_EQ(c.outcome, Outcome::Changed);
    EXPECT_EQ(c.movedFrom, InputAction::LeftForward);
    EXPECT_EQ(b.ActionOf(kQ), InputAction::RightForward);
    EXPECT_EQ(b.ActionOf(kE), InputAction::LeftForward);
    EXPECT_EQ(b.Slot(InputAction::LeftForward, InputDevice::Keyboard, 0), kE);

    // Into an empty slot: the old owner loses the key and keeps its other one.
    const Bindings::Change p = b.Bind(InputAction::Restart, 1, Binding::Key(KeyCode::P));
    EXPECT_EQ(p.movedFrom, InputAction::Pause);
    EXPECT_EQ(b.Of(InputAction::Pause, InputDevice::Keyboard),
              std::vector<Binding>{Binding::Key(KeyCode::Menu)});

    // The same action's other slot: the two slots swap, no key is lost.
    Bindings own = Bindings::Defaults();
    own.Bind(InputAction::RightForward, 0, Binding::Key(KeyCode::UpArrow));
    EXPECT_EQ(own.Of(InputAction::RightForward, InputDevice::Keyboard),
              (std::vector<Binding>{Binding::Key(KeyCode::UpArrow), kE}));

    EXPECT_EQ(b.Bind(InputAction::RightForward, 0, kQ).outcome, Outcome::Unchanged);
}

TEST(Bindings, AHopNeverLosesItsLastKeyOrButton) {
    Bindings b = Bindings::Defaults();
    ASSERT_EQ(b.Unbind(InputAction::LeftForward, InputDevice::Keyboard, 1).outcome, Outcome::Changed);
    const Bindings oneKey = b;
    const Bindings::Change last = b.Unbind(InputAction::LeftForward, InputDevice::Keyboard, 0);
    EXPECT_EQ(last.outcome, Outcome::Refused);
    EXPECT_EQ(last.wouldEmpty, InputAction::LeftForward);
    // Taking its only key into another action's empty slot would empty it as well.
    const Bindings::Change moved = b.Bind(InputAction::Restart, 1, kQ);
    EXPECT_EQ(moved.outcome, Outcome::Refused);
    EXPECT_EQ(moved.wouldEmpty, InputAction::LeftForward);
    EXPECT_EQ(b, oneKey) << "a refused change changes nothing";
    // The pad side counts on its own: the d-pad button is each hop's only one.
    EXPECT_EQ(b.Unbind(InputAction::RightForward, InputDevice::Pad, 0).outcome, Outcome::Refused);
    // Other actions may go unbound entirely.
    EXPECT_EQ(b.Unbind(InputAction::Restart, InputDevice::Keyboard, 0).outcome, Outcome::Changed);
    EXPECT_TRUE(b.Of(InputAction::Restart, InputDevice::Keyboard).empty());
}

TEST(Bindings, EscapeAndBBindNothing) {
    Bindings b = Bindings::Defaults();
    EXPECT_EQ(b.Bind(InputAction::Pause, 0, Binding::Key(KeyCode::Escape)).outcome, Outcome::Refused);
    EXPECT_EQ(b.Bind(InputAction::Tap, 1, Binding::Pad(PadButton::B)).outcome, Outcome::Refused);
    EXPECT_EQ(b, Bindings::Defaults());
}

TEST(Bindings, TheStoredTextReadsBackTheSame) {
    Bindings b = Bindings::Defaults();
    b.Bind(InputAction::RightForward, 0, kW);
    b.Bind(InputAction::Tap, 1, Binding::Pad(PadButton::RB));
    b.Unbind(InputAction::Restart, InputDevice::Pad, 0);
    const Bindings::Loaded back = Bindings::Parse(b.Serialize());
    EXPECT_TRUE(back.problems.empty()) << back.problems.front();
    EXPECT_EQ(back.bindings, b);
    EXPECT_NE(b.Serialize().find("RightForward=W,UpArrow|DPadUp,"), std::string::npos) << b.Serialize();
}

TEST(Bindings, BadStoredTextsFallBackToTheDefaults) {
    const std::string good = Bindings::Defaults().Serialize();
    auto with = [&good](const std::string& from, const std::string& to) {
        std::string text = good;
        text.replace(text.find(from), from.size(), to);
        return text;
    };
    struct Case {
        const char* what;
        std::string text;
        /// The action that must read its defaults (all of them when Count).
        InputAction fellBack;
    };
    const Case cases[] = {
        {"unknown key", with("Pause=P,Menu", "Pause=Nope,Menu"), InputAction::Pause},
        {"unknown button", with("Start,", "Turbo,"), InputAction::Pause},
        {"one slot too many", with("Restart=R,", "Restart=R,T,"), InputAction::Restart},
        {"no pad half", with("Tap=S,Space|A,", "Tap=S,Space"), InputAction::Tap},
        {"missing action", with("LeftBack=Z,DownArrow|DPadDown,;", ""), InputAction::LeftBack},
        {"key on two actions", with("Pause=P,", "Pause=E,"), InputAction::Count},
        {"hop without a key", with("RightForward=E,UpArrow", "RightForward=,"), InputAction::Count},
        {"escape bound", with("Pause=P,", "Pause=Escape,"), InputAction::Count},
        {"garbage", "\x01;;==|,,;", InputAction::Count},
        {"empty", "", InputAction::Count},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A readable change elsewhere shows which parts were kept.
        std::string text = c.text;
        if (c.fellBack != InputAction::Count && c.fellBack != InputAction::Tap)
            text.replace(text.find("Tap=S,Space"), 11, "Tap=S,T");
        const Bindings::Loaded loaded = Bindings::Parse(text);
        EXPECT_FALSE(loaded.problems.empty());
        Bindings expected = Bindings::Defaults();
        if (c.fellBack != InputAction::Count && c.fellBack != InputAction::Tap)
            expected.Bind(InputAction::Tap, 1, Binding::Key(KeyCode::T));
        EXPECT_EQ(loaded.bindings, expected);
    }
}

}  // namespace
}  // namespace marbo
