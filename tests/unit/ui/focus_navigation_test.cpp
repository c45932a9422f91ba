// Key and pad focus over widgets: where each arrow leads, which widgets can take the focus, Return
// pressing the focused one, and the arrows hopping when no widget is on screen.
#include <gtest/gtest.h>

#include "engine/input/input.h"
#include "engine/ui/focus_navigator.h"
#include "engine/ui/toggle.h"
#include "ui_fixture.h"

namespace marbo {
namespace {

class FocusNavigationTest : public UiTest {
  protected:
    void Key(KeyCode key) {
        auto* source = static_cast<ScriptedInputSource*>(InputSystem::Current()->source());
        source->Add(0, InputEvent::Key(InputEventKind::KeyDown, key));
        Frames(1);
        source->Add(0, InputEvent::Key(InputEventKind::KeyUp, key));
        Frames(1);
    }
    std::string Focused() {
        Selectable* s = ui->focus().focused();
        return s ? s->gameObject().name : "";
    }
};

TEST(FocusNeighbour, EachArrowTakesTheNearestWidgetThatWayPreferringOnesInLine) {
    // A 3 × 2 grid of 100-pixel cells 200 apart, and one far off to the right and a little up.
    const std::vector<Rect> targets = {{0, 200, 100, 100},   {200, 200, 100, 100}, {400, 200, 100, 100},
                                       {0, 0, 100, 100},     {200, 0, 100, 100},   {400, 0, 100, 100},
                                       {1400, 260, 100, 100}};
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
    EXPECT_EQ(FocusNavigator::Neighbour(targets[2], {1, 0}, targets), 6);
}

TEST_F(FocusNavigationTest, ArrowsMoveAFocusOverReachableWidgetsAndReturnPressesIt) {
    int top = 0, bottom = 0;
    MakeButton("Top", canvas, {860, 700, 200, 100}, &top);
    MakeButton("Bottom", canvas, {860, 400, 200, 100}, &bottom);
    MakeButton("Covered", canvas, {1400, 400, 200, 100});
    MakeImage("Backdrop", canvas, {1300, 300, 400, 400});  // a later sibling over "Covered"
    Button* off = MakeButton("NotFocusable", canvas, {200, 400, 200, 100});
    off->focusable = false;
    Toggle* toggle = MakeImage("Switch", canvas, {860, 100, 200, 100})->gameObject().AddComponent<Toggle>();

    Frames(1);
    EXPECT_FALSE(ui->focus().ringShown());
    const size_t quadsBefore = ui->drawList().quads.size();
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
    auto pressesThisFrame = [&] { return input.GetMouseButtonDown(0); };
    Button* b = MakeButton("InPlay", canvas, {0, 900, 100, 100});
    b->focusable = false;
    auto* source = static_cast<ScriptedInputSource*>(input.source());
    source->Add(0, InputEvent::Key(InputEventKind::KeyDown, KeyCode::UpArrow));
    Frames(1);
    EXPECT_TRUE(pressesThisFrame()) << "the arrow starts a keyboard hop";
    Frames(2);

    b->focusable = true;
    source->Add(0, InputEvent::Key(InputEventKind::KeyUp, KeyCode::UpArrow));
    source->Add(0, InputEvent::Key(InputEventKind::KeyDown, KeyCode::UpArrow));
    Frames(1);
    EXPECT_FALSE(pressesThisFrame()) << "with a widget on screen the arrow moves the focus instead";
    EXPECT_EQ(Focused(), "InPlay");
    source->Add(0, InputEvent::Key(InputEventKind::KeyDown, KeyCode::E));
    Frames(1);
    EXPECT_TRUE(pressesThisFrame()) << "the corner keys always hop";
}

}  // namespace
}  // namespace marbo
