// Keys and pad buttons reach the game through the active bindings: actions, hops, the keys a pad button
// stands for in menus, the device used last, and a capture that takes one press away from the game.
#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/input/bindings.h"
#include "engine/input/input.h"
#include "engine/input/input_system.h"
#include "engine/input/scripted_input_source.h"

namespace marbo {
namespace {

constexpr float kStep = 1.f / 60;

// An engine whose input comes from a script. Each script line starts with the number of the frame
// it acts in, counted from 1, so a test has to keep track of how many frames it has run.
struct ActionEngine {
    explicit ActionEngine(std::string_view script) {
        std::string error;
        auto source = ScriptedInputSource::FromText(script, error);
        EXPECT_TRUE(source) << error;
        input = &InstallInput(engine, std::move(source));
    }
    // The active bindings are shared by the whole process, so a test that remaps keys would
    // otherwise change the ones after it.
    ~ActionEngine() { Bindings::SetActive(Bindings::Defaults()); }
    void Frame() { engine.Frame(kStep); }
    /// Frames until one where the primary pointer went down; 0 when none in `frames`.
    int SwipeWithin(int frames) {
        // Stops at the first hit and leaves later frames unrun; the frames it did run are used up,
        // and the script goes on from there.
        for (int i = 0; i < frames; ++i) {
            Frame();
            if (Input::GetMouseButtonDown(0)) return i + 1;
        }
        return 0;
    }
    Engine engine;
    InputSystem* input = nullptr;
};

TEST(InputActions, RemappedKeysHopAndTheOldOnesDoNot) {
    Bindings b = Bindings::Defaults();
    b.Bind(InputAction::RightForward, 0, Binding::Key(KeyCode::W));
    Bindings::SetActive(b);
    ActionEngine e("2 key W\n3 keyup W\n10 key E\n11 keyup E\n");
    e.Frame();
    e.Frame();
    EXPECT_TRUE(e.input->GetActionDown(InputAction::RightForward));
    EXPECT_TRUE(Input::GetMouseButtonDown(0)) << "W swipes in the frame it goes down";
    // Runs frames 3 to 8, so the next eight, 9 to 16, include the press of E in frame 10.
    for (int i = 0; i < 6; ++i) e.Frame();
    EXPECT_EQ(e.SwipeWithin(8), 0) << "E is no longer bound";
}

TEST(InputActions, APadButtonMakesItsActionAndTheKeyMenusRead) {
    ActionEngine e("2 pad Start\n3 padup Start\n4 pad A\n5 padup A\n6 pad DPadLeft\n");
    e.Frame();
    // Nothing has been pressed yet, and the keyboard is the device assumed at the start.
    EXPECT_EQ(e.input->lastDevice(), InputDevice::Keyboard);
    e.Frame();
    EXPECT_TRUE(e.input->GetActionDown(InputAction::Pause));
    EXPECT_TRUE(e.input->GetPadButtonDown(PadButton::Start));
    EXPECT_TRUE(e.input->GetKeyDown(KeyCode::Menu)) << "Start stands for Menu";
    EXPECT_EQ(e.input->lastDevice(), InputDevice::Pad);
    e.Frame();
    e.Frame();
    EXPECT_TRUE(e.input->GetKeyDown(KeyCode::Return)) << "A presses the focused button";
    EXPECT_TRUE(e.input->GetActionDown(InputAction::Tap));
    EXPECT_FALSE(e.input->GetActionDown(InputAction::Pause));
    e.Frame();
    e.Frame();
    EXPECT_TRUE(e.input->GetKeyDown(KeyCode::LeftArrow));
    EXPECT_TRUE(e.input->GetActionDown(InputAction::LeftForward));
    EXPECT_FALSE(e.input->GetActionDown(InputAction::RightBack)) << "the arrow it stands for makes no action";
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    // The swipe goes down in frame 6, and its direction shows only once the pointer has moved in
    // frame 7.
    e.Frame();
    EXPECT_LT(Input::mousePosition().x, e.input->screenSize().x * 0.5f) << "one hop, up-left";
    // The script never releases DPadLeft, so frames 8 to 11 also show that a held button does not
    // repeat its hop.
    EXPECT_EQ(e.SwipeWithin(4), 0) << "and only one";
}

TEST(InputActions, KeysThatStandInForAPadCountAsThePad) {
    ActionEngine e("2 navkey UpArrow\n3 keyup UpArrow\n4 key W\n");
    e.Frame();
    e.Frame();
    EXPECT_EQ(e.input->lastDevice(), InputDevice::Pad);
    // UpArrow is a default key of RightForward, so a plain press of it would have made the action;
    // only its source tells the two apart.
    EXPECT_FALSE(e.input->GetActionDown(InputAction::RightForward)) << "a stick's arrow makes no action";
    e.Frame();
    e.Frame();
    EXPECT_EQ(e.input->lastDevice(), InputDevice::Keyboard);
}

TEST(InputActions, KeysTypedIntoATextFieldMakeNoAction) {
    ActionEngine e("2 key R\n3 keyup R\n4 pad Back\n");
    // The switch holds back more than swipes: Restart, bound to R by default, stays silent too,
    // while the raw key can still be read.
    e.input->SetKeyboardSwipesSuppressed(true);
    e.Frame();
    e.Frame();
    EXPECT_TRUE(e.input->GetKeyDown(KeyCode::R)) << "the field reads the key";
    EXPECT_FALSE(e.input->GetActionDown(InputAction::Restart));
    e.Frame();
    e.Frame();
    EXPECT_TRUE(e.input->GetActionDown(InputAction::Restart)) << "the pad still plays";
}

// A captured press goes to the callback and is withheld from keys, actions and swipes, yet it
// still counts for the device used last. One capture takes one press, so it has to be asked for
// again each time.
TEST(InputActions, ACaptureTakesTheNextPressWhole) {
    ActionEngine e("3 key E\n4 keyup E\n6 pad B\n7 padup B\n9 key Q\n");
    std::vector<Binding> taken;
    e.Frame();
    e.input->CaptureNextPress([&taken](Binding b) { taken.push_back(b); });
    e.Frame();
    e.Frame();
    EXPECT_EQ(taken, std::vector<Binding>{Binding::Key(KeyCode::E)});
    EXPECT_FALSE(e.input->GetKeyDown(KeyCode::E));
    EXPECT_FALSE(e.input->GetActionDown(InputAction::RightForward));
    EXPECT_FALSE(e.input->capturing());
    // Covers frames 4 and 5, including the release of E, so a swipe that came late would show as
    // well.
    EXPECT_EQ(e.SwipeWithin(2), 0) << "a captured hop key does not hop";

    e.input->CaptureNextPress([&taken](Binding b) { taken.push_back(b); });
    e.Frame();
    e.Frame();
    EXPECT_EQ(taken.back(), Binding::Pad(PadButton::B));
    EXPECT_FALSE(e.input->GetKeyDown(KeyCode::Escape)) << "a captured B does not go back in the menus";
    EXPECT_EQ(e.input->lastDevice(), InputDevice::Pad);

    e.input->CaptureNextPress([&taken](Binding b) { taken.push_back(b); });
    e.input->CancelCapture();
    e.Frame();
    e.Frame();
    // The cancelled callback never ran, so the list keeps its E and B, and Q in frame 9 reaches
    // the game as LeftForward.
    EXPECT_EQ(taken.size(), 2u);
    EXPECT_TRUE(e.input->GetActionDown(InputAction::LeftForward));
    EXPECT_EQ(e.input->lastDevice(), InputDevice::Keyboard);
}

TEST(InputActions, TheDpadMovesAFocusInsteadOfHoppingWhileNavigationClaimsIt) {
    ActionEngine e("2 pad DPadUp\n3 padup DPadUp\n5 pad Y\n");
    Bindings b = Bindings::Defaults();
    b.Bind(InputAction::LeftBack, 1, Binding::Pad(PadButton::Y));
    // Set after the input was installed, so the remap takes effect only because the active
    // bindings are looked up while frames run.
    Bindings::SetActive(b);
    e.input->navigationClaimsArrows = [] { return true; };
    // Frames 1 to 3 hold the DPadUp press, which is bound to RightForward by default and would
    // swipe if navigation did not claim it.
    EXPECT_EQ(e.SwipeWithin(3), 0);
    // Frames 4 to 6 hold the Y press; the claim is still in force, but it covers only the buttons
    // that stand for arrows.
    EXPECT_GT(e.SwipeWithin(3), 0) << "a button that moves no focus hops even in menus";
}

}  // namespace
}  // namespace marbo
