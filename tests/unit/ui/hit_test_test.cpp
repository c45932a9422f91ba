/*
 * Taps overlapping widgets and counts clicks to pin down which one a pointer reaches and whether
 * it reacts. Two questions are kept apart: which graphic is on top at the point, decided by canvas
 * order, sibling order and nesting, and which handler at or above that graphic gets the click. A
 * widget can therefore hide what lies below it without doing anything itself. The last tests cover
 * the tint and the toggle state that follow from interaction.
 */
#include <gtest/gtest.h>

#include "engine/ui/canvas_group.h"
#include "engine/ui/toggle.h"
#include "ui_fixture.h"

namespace marbo {
namespace {

using HitTest = UiTest;

TEST_F(HitTest, TapReachesTheTopMostWidget) {
    int back = 0, front = 0;
    MakeButton("Back", canvas, {100, 100, 400, 200}, &back);
    MakeButton("Front", canvas, {300, 100, 400, 200}, &front);  // a later sibling draws on top

    ASSERT_TRUE(ui::Tap({350, 150}));
    EXPECT_EQ(back, 0);
    EXPECT_EQ(front, 1);
    ASSERT_TRUE(ui::Tap({150, 150}));
    EXPECT_EQ(back, 1);

    // The back button's centre lies under the front one: pressing it by name reports what covers it.
    const ui::DriverResult r = ui::Press("Back");
    // The centre of "Back" is (100 + 400 / 2, 100 + 200 / 2) = (300, 200), exactly on the left
    // edge of "Front", and that edge counts as inside.
    EXPECT_FALSE(r);
    EXPECT_EQ(r.error, "\"Back\" was not pressed: the tap at (300, 200) reached \"Front\"");
    // The failed press was still a real tap, so "Front" counted it.
    EXPECT_EQ(front, 2);
    EXPECT_TRUE(ui::Press("Front"));
    EXPECT_EQ(ui::Press("Missing").error, "no active button named \"Missing\"");
}

TEST_F(HitTest, ChildrenSitOnTopAndTapsBubbleToTheirButton) {
    int clicks = 0, below = 0;
    MakeButton("Below", canvas, {0, 0, 1000, 1000}, &below);
    Button* b = MakeButton("Play", canvas, {100, 100, 400, 200}, &clicks);
    MakeImage("Label", &b->gameObject(), {10, 10, 100, 50});
    ASSERT_TRUE(ui::Tap({150, 150}));  // on the label image
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(below, 0);

    // A plain panel over a button catches the tap; made transparent to taps, it lets it through.
    Image* blocker = MakeImage("Blocker", canvas, {0, 0, 1920, 1080});
    // Full transparency does not let taps through; the blocker still catches the next one.
    blocker->color.a = 0;
    ui::Tap({150, 150});
    EXPECT_EQ(clicks, 1);
    blocker->gameObject().AddComponent<CanvasGroup>()->blocksRaycasts = false;
    ui::Tap({150, 150});
    EXPECT_EQ(clicks, 2);
    blocker->raycastTarget = true;
    blocker->gameObject().SetActive(false);
    ui::Tap({150, 150});
    EXPECT_EQ(clicks, 3);
}

TEST_F(HitTest, HigherSortingOrderCanvasIsOnTop) {
    int low = 0, high = 0;
    GameObject* overlay = MakeCanvas("Overlay", 5);
    // Made after the other canvases, so it would be on top if creation order decided. The sorting
    // order of -1 puts it at the bottom instead.
    GameObject* underlay = MakeCanvas("Underlay", -1);
    MakeButton("High", overlay, {0, 0, 200, 200}, &high);
    MakeButton("Low", canvas, {0, 0, 200, 200}, &low);
    MakeButton("Lowest", underlay, {0, 0, 200, 200});
    ui::Tap({50, 50});
    EXPECT_EQ(high, 1);
    EXPECT_EQ(low, 0);
}

TEST_F(HitTest, DisabledButtonsDoNothingAndHideWhatIsBelow) {
    int below = 0, top = 0;
    MakeButton("Below", canvas, {0, 0, 500, 500}, &below);
    Button* b = MakeButton("Top", canvas, {0, 0, 500, 500}, &top);
    b->interactable = false;
    EXPECT_EQ(ui::Press("Top").error, "\"Top\" is not interactable");
    EXPECT_EQ(top, 0);
    EXPECT_EQ(below, 0);

    b->interactable = true;
    // The button's own flag stays true here, so this shows that IsInteractable also takes in the
    // group.
    b->gameObject().AddComponent<CanvasGroup>()->interactable = false;
    ui::Tap({100, 100});
    EXPECT_EQ(top, 0);
    EXPECT_FALSE(b->IsInteractable());

    b->gameObject().GetComponent<CanvasGroup>()->interactable = true;
    EXPECT_TRUE(ui::Press("Top"));
    EXPECT_EQ(top, 1);
    b->SetEnabled(false);  // a switched-off button is no handler; its image still catches the tap
    ui::Tap({100, 100});
    EXPECT_EQ(top, 1);
    EXPECT_EQ(below, 0);
}

TEST_F(HitTest, AClickNeedsPressAndReleaseOnTheSameWidget) {
    int a = 0, b = 0;
    MakeButton("A", canvas, {0, 0, 100, 100}, &a);
    MakeButton("B", canvas, {200, 0, 100, 100}, &b);
    auto* source = dynamic_cast<ScriptedInputSource*>(engine.Service<InputSystem>()->source());
    InputEvent down = InputEvent::Pointer(InputEventKind::PointerDown, {50, 50});
    InputEvent up = InputEvent::Pointer(InputEventKind::PointerUp, {250, 50});
    // Pressed over "A" and released over "B" one frame later, so neither button has both halves of
    // a click.
    source->Add(Time::frameCount() + 1, down);
    source->Add(Time::frameCount() + 2, up);
    Frames(2);
    EXPECT_EQ(a + b, 0);

    // Keyboard hops and scripted swipes are synthetic: they never press widgets.
    source->Add(Time::frameCount() + 1, InputEvent::Swipe(ScreenDiagonal::RightForward, Vec2(50, 50)));
    Frames(3);
    EXPECT_EQ(a, 0);
}

TEST_F(HitTest, StateTintsTheTargetGraphic) {
    Button* b = MakeButton("B", canvas, {0, 0, 100, 100});
    Image* image = b->gameObject().GetComponent<Image>();
    b->colors.normalColor = Color::FromBytes(78, 39, 70);
    Frames(1);
    ui->drawList();  // tints are worked out when the UI is drawn
    EXPECT_EQ(image->DrawColor(), Color::FromBytes(78, 39, 70));
    b->interactable = false;
    // Working out the layout refreshes the tint too, so no frame has to run before the check.
    ui->UpdateLayout();
    EXPECT_EQ(image->DrawColor(), b->colors.disabledColor);
}

TEST_F(HitTest, ToggleFlipsOnATap) {
    Image* box = MakeImage("Sound", canvas, {0, 0, 100, 100});
    auto* t = box->gameObject().AddComponent<Toggle>();
    Image* check = MakeImage("Check", &box->gameObject(), {10, 10, 80, 80});
    t->graphic = Handle<Graphic>(check);
    std::vector<bool> seen;
    t->onValueChanged.AddListener([&](bool on) { seen.push_back(on); });
    EXPECT_TRUE(ui::Press("Sound"));
    // The toggle starts out on, so the first press turns it off and hides the check mark through
    // its alpha.
    EXPECT_FALSE(t->isOn());
    EXPECT_EQ(check->rendererAlpha(), 0.f);
    t->SetIsOn(false);  // no change, no notification
    // Turns it on again silently, so the second press is once more a change to off. That is why
    // seen holds false twice.
    t->SetIsOnWithoutNotify(true);
    EXPECT_TRUE(ui::Press("Sound"));
    EXPECT_EQ(seen, (std::vector<bool>{false, false}));
}

}  // namespace
}  // namespace marbo
