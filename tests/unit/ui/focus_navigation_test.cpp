// Key and pad focus over widgets: where each arrow leads, which widgets can take the focus, Return
// pressing the focused one, and the arrows hopping when no widget is on screen.
#include <gtest/gtest.h>

#include "engine/core/type_builder.h"
#include "engine/input/input.h"
#include "engine/ui/focus_navigator.h"
#include "engine/ui/gui.h"
#include "engine/ui/input_field.h"
#include "engine/ui/slider.h"
#include "engine/ui/toggle.h"
#include "ui_fixture.h"

namespace marbo {
namespace {

class FocusNavigationTest : public UiTest {
  protected:
    // Sends one complete press over two frames. An event added for frame 0 is already due, so the
    // next frame takes it. The key is let go one frame later, long before a held arrow would
    // repeat.
    void Key(KeyCode key) {
        auto* source = static_cast<ScriptedInputSource*>(InputSystem::Current()->source());
        source->Add(0, InputEvent::Key(InputEventKind::KeyDown, key));
        Frames(1);
        source->Add(0, InputEvent::Key(InputEventKind::KeyUp, key));
        Frames(1);
    }
    // Gives an empty string when nothing has the focus, so a failed comparison prints a name
    // instead of dereferencing null.
    std::string Focused() {
        Selectable* s = ui->focus().focused();
        return s ? s->gameObject().name : "";
    }
    // The cast is unchecked: it relies on the fixture having installed a scripted source as the
    // current one.
    ScriptedInputSource& Source() {
        return *static_cast<ScriptedInputSource*>(InputSystem::Current()->source());
    }
    /// Frames until `seconds` of unscaled time have passed.
    void Hold(float seconds) { Frames(static_cast<int>(std::lround(seconds / ui::kDriverFrame))); }
};

// Two immediate-mode buttons drawn each frame, counting their presses.
class GuiPair : public Component {
    MARBO_COMPONENT(GuiPair)
  public:
    int first = 0, second = 0;
    void OnGUI() override {
        // Button returns true in the call where it was pressed, so the counter rises once for each
        // press. "Second" has the lower y, which is why the down arrow leads to it from "First".
        if (GUI::Button({100, 600, 400, 100}, "First")) ++first;
        if (GUI::Button({100, 300, 400, 100}, "Second")) ++second;
    }
    static void Describe(TypeBuilder<GuiPair>&) {}
};
MARBO_DEFINE_TYPE(GuiPair)

TEST(FocusNeighbour, EachArrowTakesTheNearestWidgetThatWayPreferringOnesInLine) {
    // A 3 × 2 grid of 100-pixel cells 200 apart, and one far off to the right and a little up.
    const std::vector<Rect> targets = {{0, 200, 100, 100},   {200, 200, 100, 100}, {400, 200, 100, 100},
                                       {0, 0, 100, 100},     {200, 0, 100, 100},   {400, 0, 100, 100},
                                       {1400, 260, 100, 100}};
    // The starting rect is itself one of the targets, so the search has to pass over it. Results
    // are indices into the list, with -1 for no neighbour.
    const Rect from = targets[4];  // bottom middle
    struct Case {
        Vec2 direction;
        int expected;
    } const cases[] = {
        {{0, 1}, 1},    // straight up
        {{-1, 0}, 3},   // left
        {{1, 0}, 5},    // right: the near one in line beats the far one
        {{0, -1}, -1},  // nothing below
    };
    for (const Case& c : cases)
        EXPECT_EQ(FocusNavigator::Neighbour(from, c.direction, targets), c.expected)
            << "direction " << c.direction.x << "," << c.direction.y;
    // Across-distance counts double: from the top right, up finds nothing, right finds the far one.
    EXPECT_EQ(FocusNavigator::Neighbour(targets[2], {0, 1}, targets), -1);
    // From centre (450, 250) the far cell's centre (1450, 310) is 1000 along and 60 across, which
    // is close to in line. Seen upwards the same cell is 60 along and 1000 across, so it is no
    // neighbour that way.
    EXPECT_EQ(FocusNavigator::Neighbour(targets[2], {1, 0}, targets), 6);
}

TEST_F(FocusNavigationTest, ArrowsMoveAFocusOverReachableWidgetsAndReturnPressesIt) {
    int top = 0, bottom = 0;
    MakeButton("Top", canvas, {860, 700, 200, 100}, &top);
    MakeButton("Bottom", canvas, {860, 400, 200, 100}, &bottom);
    MakeButton("Covered", canvas, {1400, 400, 200, 100});
    MakeImage("Backdrop", canvas, {1300, 300, 400, 400});  // a later sibling over "Covered"
    // Level with "Bottom" and to its left, so the focusable flag is what keeps the left arrow from
    // landing here.
    Button* off = MakeButton("NotFocusable", canvas, {200, 400, 200, 100});
    off->focusable = false;
    Toggle* toggle = MakeImage("Switch", canvas, {860, 100, 200, 100})->gameObject().AddComponent<Toggle>();

    Frames(1);
    EXPECT_FALSE(ui->focus().ringShown());
    // Counted before any focus is shown, so the difference later is the ring alone.
    const size_t quadsBefore = ui->drawList().quads.size();
    // Centres lie at y 750 for "Top", 450 for "Bottom" and 150 for "Switch". "Bottom" is 90 from
    // the middle of the screen and "Top" is 210, and the first arrow shows the focus without also
    // taking a step.
    Key(KeyCode::DownArrow);  // the first press shows the focus, nearest the centre (540 high: Bottom)
    EXPECT_EQ(Focused(), "Bottom");
    EXPECT_TRUE(ui->focus().ringShown());
    EXPECT_EQ(ui->drawList().quads.size(), quadsBefore + 4) << "the ring is four sides";
    Key(KeyCode::UpArrow);
    EXPECT_EQ(Focused(), "Top");
    Key(KeyCode::RightArrow);
    EXPECT_EQ(Focused(), "Top") << "the covered button takes no focus";
    Key(KeyCode::DownArrow);
    Key(KeyCode::LeftArrow);
    EXPECT_EQ(Focused(), "Bottom") << "a button that is not focusable is skipped";
    Key(KeyCode::Return);
    EXPECT_EQ(bottom, 1);
    EXPECT_EQ(top, 0);
    Key(KeyCode::DownArrow);
    ASSERT_EQ(Focused(), "Switch");
    // Remembers the starting state, so the checks do not depend on whether a new toggle is on or
    // off.
    const bool was = toggle->isOn();
    Key(KeyCode::Return);
    EXPECT_NE(toggle->isOn(), was) << "Return flips a focused toggle";

    // A real press elsewhere hides the ring; Return then presses nothing.
    ui::Tap({10, 10});
    EXPECT_FALSE(ui->focus().ringShown());
    Key(KeyCode::Return);
    EXPECT_EQ(toggle->isOn(), !was);
}

TEST_F(FocusNavigationTest, ArrowsHopWhenNoWidgetCanTakeTheFocus) {
    InputSystem& input = *InputSystem::Current();
    // A hop reaches the game as a pointer press, so a mouse button going down is the sign that the
    // arrow was not used for focus.
    auto pressesThisFrame = [&] { return input.GetMouseButtonDown(0); };
    Button* b = MakeButton("InPlay", canvas, {0, 900, 100, 100});
    // The button is visible and active, yet it counts as no widget at all when the arrow decides
    // between hopping and moving the focus.
    b->focusable = false;
    auto* source = static_cast<ScriptedInputSource*>(input.source());
    source->Add(0, InputEvent::Key(InputEventKind::KeyDown, KeyCode::UpArrow));
    Frames(1);
    EXPECT_TRUE(pressesThisFrame()) << "the arrow starts a keyboard hop";
    // Lets the hop pass, so that a press seen further down cannot be left over from it.
    Frames(2);

    b->focusable = true;
    // The arrow is still down from the first half. The release must be queued before the new
    // press, or the second KeyDown would arrive for a key already held.
    source->Add(0, InputEvent::Key(InputEventKind::KeyUp, KeyCode::UpArrow));
    source->Add(0, InputEvent::Key(InputEventKind::KeyDown, KeyCode::UpArrow));
    Frames(1);
    EXPECT_FALSE(pressesThisFrame()) << "with a widget on screen the arrow moves the focus instead";
    EXPECT_EQ(Focused(), "InPlay");
    source->Add(0, InputEvent::Key(InputEventKind::KeyDown, KeyCode::E));
    Frames(1);
    EXPECT_TRUE(pressesThisFrame()) << "the corner keys always hop";
}

TEST_F(FocusNavigationTest, AHeldArrowRepeatsAfterItsDelayAndAPausedGameStillRepeats) {
    for (int i = 0; i < 6; ++i) {
        const std::string name = "Row" + std::to_string(i);
        // Centres run from y 1050 for Row0 down to 300 for Row5 in steps of 150. Row3 at 600 is 60
        // from the middle, Row4 at 450 is 90.
        MakeButton(name.c_str(), canvas, {860, 1000.f - 150.f * static_cast<float>(i), 200, 100});
    }
    Key(KeyCode::DownArrow);  // shows the focus nearest the centre: Row3, 540 high
    ASSERT_EQ(Focused(), "Row3");
    // Two steps up leave four rows below, enough for the first step and the three repeats that
    // follow.
    Key(KeyCode::UpArrow);
    Key(KeyCode::UpArrow);
    ASSERT_EQ(Focused(), "Row1");
    // With scaled time standing still, a repeat timer that used it would never fire. The scale is
    // global, so it is put back at the end; only EXPECTs come in between, because a failing ASSERT
    // would return before that.
    Time::SetTimeScale(0);
    Source().Add(0, InputEvent::Key(InputEventKind::KeyDown, KeyCode::DownArrow));
    Frames(1);
    EXPECT_EQ(Focused(), "Row2");
    Hold(FocusNavigator::kRepeatDelay - 0.1f);
    EXPECT_EQ(Focused(), "Row2") << "no repeat before the delay";
    // The first 0.1 s completes the delay and brings one step, and the two intervals bring one
    // each: Row2 to Row5.
    Hold(0.1f + FocusNavigator::kRepeatInterval * 2.f);
    EXPECT_EQ(Focused(), "Row5") << "then one step each interval, in unscaled time";
    Source().Add(0, InputEvent::Key(InputEventKind::KeyUp, KeyCode::DownArrow));
    Frames(1);
    Key(KeyCode::UpArrow);
    EXPECT_EQ(Focused(), "Row4") << "a released arrow repeats no more";
    Time::SetTimeScale(1);
}

TEST_F(FocusNavigationTest, APopupTakesTheFocusGivesItBackAndEscapePressesItsCloseButton) {
    int closes = 0;
    MakeButton("Opener", canvas, {200, 500, 200, 100});
    MakeButton("Other", canvas, {1500, 500, 200, 100});
    // Covers the whole canvas, so while it is active the page's own buttons are hidden from the
    // focus.
    Image* backdrop = MakeImage("Popup", canvas, {0, 0, 1920, 1080});
    Button* close = MakeButton("Close", &backdrop->gameObject(), {860, 300, 200, 100}, &closes);
    // Marks the button that Escape presses while it is on screen.
    close->cancel = true;
    close->onClick.AddListener([backdrop] { backdrop->gameObject().SetActive(false); });
    MakeButton("Ok", &backdrop->gameObject(), {860, 600, 200, 100});
    // Switched off only after its children are built, so the first arrow finds just the two page
    // buttons.
    backdrop->gameObject().SetActive(false);
    // "Other" is slightly nearer the middle, 640 pixels against 660, so it gets the focus first
    // and the left arrow then leads to "Opener".
    Key(KeyCode::DownArrow);
    Key(KeyCode::LeftArrow);
    ASSERT_EQ(Focused(), "Opener");

    backdrop->gameObject().SetActive(true);
    Frames(1);
    EXPECT_EQ(Focused(), "Ok") << "the open popup takes the focus, nearest the centre";
    EXPECT_TRUE(ui->focus().ringShown());
    Key(KeyCode::DownArrow);
    ASSERT_EQ(Focused(), "Close");
    // Sent by hand, not through Key, because the key state has to be read in the very frame of the
    // press.
    Source().Add(0, InputEvent::Key(InputEventKind::KeyDown, KeyCode::Escape));
    Frames(1);
    EXPECT_EQ(closes, 1);
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Escape)) << "the press is taken: nothing else acts on it";
    EXPECT_FALSE(Input::GetKey(KeyCode::Escape));
    // The release is swallowed as well, although the popup has closed by then. Otherwise the game
    // would see a key go up that it never saw go down.
    Source().Add(0, InputEvent::Key(InputEventKind::KeyUp, KeyCode::Escape));
    Frames(1);
    EXPECT_FALSE(Input::GetKeyUp(KeyCode::Escape));
    EXPECT_EQ(Focused(), "Opener") << "the focus comes back to where it was";

    // With no way back on screen the key is left to the game; a focused button switched off loses it.
    Source().Add(0, InputEvent::Key(InputEventKind::KeyDown, KeyCode::Escape));
    Frames(1);
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
    EXPECT_EQ(closes, 1);
    Source().Add(0, InputEvent::Key(InputEventKind::KeyUp, KeyCode::Escape));
    // "Opener" loses the focus without a key being pressed; the next frame moves it to the one
    // button left that can take it.
    GameObject::Find("Opener")->GetComponent<Button>()->interactable = false;
    Frames(1);
    EXPECT_EQ(Focused(), "Other");
}

TEST_F(FocusNavigationTest, ACardThatTurnsKeepsTheFocusOnItsPanelAndALateButtonTakesIt) {
    // A card panel over the page: its first card's button, then a second card whose button shows later.
    MakeButton("PageButton", canvas, {860, 100, 200, 100});
    // Spans y 300 to 900 and so leaves "PageButton" at y 100 to 200 uncovered. That gives the
    // focus somewhere to go while the panel has no button.
    Image* panel = MakeImage("Cards", canvas, {400, 300, 1120, 600});
    Image* first = MakeImage("First", &panel->gameObject(), {0, 0, 1120, 600});
    MakeButton("Next", &first->gameObject(), {460, 100, 200, 100});
    Image* second = MakeImage("Second", &panel->gameObject(), {0, 0, 1120, 600});
    Button* done = MakeButton("Done", &second->gameObject(), {460, 100, 200, 100});
    // Given its own inactive flag, so that showing the second card later does not bring the button
    // with it.
    done->gameObject().SetActive(false);
    second->gameObject().SetActive(false);
    Key(KeyCode::DownArrow);
    ASSERT_EQ(Focused(), "Next");

    // Both cards change before a frame runs, so the focus sees the turn as one step.
    first->gameObject().SetActive(false);
    second->gameObject().SetActive(true);
    Frames(1);
    EXPECT_EQ(Focused(), "PageButton") << "nothing on the panel yet: the focus waits elsewhere";
    // No key is pressed here: the focus leaves "PageButton" by itself, because it was on the panel
    // before the card turned.
    done->gameObject().SetActive(true);
    Frames(1);
    EXPECT_EQ(Focused(), "Done") << "the panel's button takes the focus when it shows";
}

TEST_F(FocusNavigationTest, ASliderTakesLeftAndRightAndAFieldTakesLettersFromTheArrows) {
    Slider* slider = MakeImage("Volume", canvas, {760, 600, 400, 80})->gameObject().AddComponent<Slider>();
    slider->SetValue(0.5f);
    Image* box = MakeImage("Name", canvas, {760, 300, 400, 80});
    InputField* field = box->gameObject().AddComponent<InputField>();
    field->characterLimit = 3;
    Key(KeyCode::DownArrow);
    // Nothing lies above "Volume", which the first arrow chose as nearest the middle, so the focus
    // must stay there.
    Key(KeyCode::UpArrow);
    ASSERT_EQ(Focused(), "Volume");
    // Each press moves the value by 0.1: from 0.5 up to 0.6, then twice down to 0.4. Left and
    // right are used up by the slider and do not move the focus.
    Key(KeyCode::RightArrow);
    EXPECT_FLOAT_EQ(slider->value(), 0.6f);
    Key(KeyCode::LeftArrow);
    Key(KeyCode::LeftArrow);
    EXPECT_FLOAT_EQ(slider->value(), 0.4f);
    EXPECT_EQ(Focused(), "Volume");

    Key(KeyCode::DownArrow);
    ASSERT_EQ(Focused(), "Name");
    // Having the focus is not yet editing: Return opens the field, and from then on the arrows
    // write.
    Key(KeyCode::Return);
    ASSERT_TRUE(field->isFocused());
    // Each step works on the text left by the one before. Up and down change the last letter, with
    // "9" coming just before "A"; right appends an "A" until the limit of 3, and left removes the
    // last letter.
    struct Step {
        KeyCode key;
        const char* text;
    } const steps[] = {
        {KeyCode::UpArrow, "A"},      {KeyCode::UpArrow, "B"},     {KeyCode::DownArrow, "A"},
        {KeyCode::DownArrow, "9"},    {KeyCode::RightArrow, "9A"}, {KeyCode::RightArrow, "9AA"},
        {KeyCode::RightArrow, "9AA"},  // at the limit
        {KeyCode::LeftArrow, "9A"},
    };
    for (const Step& step : steps) {
        Key(step.key);
        EXPECT_EQ(field->text(), step.text) << KeyCodeName(step.key);
    }
    // Return closes the edit but keeps the navigation focus on the field, so the arrows can lead
    // on from there.
    Key(KeyCode::Return);
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(Focused(), "Name");
    EXPECT_FLOAT_EQ(slider->value(), 0.4f) << "the arrows typed, they moved nothing else";
}

TEST_F(FocusNavigationTest, ImmediateButtonsOnScreenTakeTheKeys) {
    int behind = 0;
    // Sits near the middle of the screen, where the first arrow would pick it if canvas widgets
    // were still considered.
    MakeButton("Behind", canvas, {860, 500, 200, 100}, &behind);
    GuiPair* gui = GameObject::Create("Gui")->AddComponent<GuiPair>();
    // The immediate buttons exist only once OnGUI has drawn them, so a frame runs before the first
    // key.
    Frames(1);
    Key(KeyCode::DownArrow);  // shows the focus on the first immediate button
    Key(KeyCode::Return);
    EXPECT_EQ(gui->first, 1);
    Key(KeyCode::DownArrow);
    Key(KeyCode::Return);
    EXPECT_EQ(gui->second, 1);
    EXPECT_EQ(behind, 0) << "the canvas below takes no key while they show";
}

}  // namespace
}  // namespace marbo
