/*
 * Drives a text field and a slider mostly through scripted typing, taps and pointer events, then
 * compares their state with what their listeners heard. Each fixture builds one widget on the
 * shared canvas and appends every notification to a vector, so the tests can check the exact
 * sequence and not just the last value. Events put on the scripted source wait for their frame
 * number, so a result shows up only after Frames has run that far.
 */
#include <gtest/gtest.h>

#include "engine/input/input.h"
#include "engine/ui/input_field.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "ui_fixture.h"

namespace marbo {
namespace {

class FieldTest : public UiTest {
  protected:
    FieldTest() {
        Image* box = MakeImage("PlayerName", canvas, {100, 100, 600, 80});
        field = box->gameObject().AddComponent<InputField>();
        field->characterLimit = 14;
        GameObject* label = GameObject::Create("Text");
        Place(label, &box->gameObject(), {0, 0, 600, 80});
        field->textComponent = Handle<Text>(label->AddComponent<Text>());
        // Both listeners append to the fixture's vectors in call order. A missing, doubled or
        // misplaced notification therefore fails the comparison even when the final text is right.
        field->onValueChanged.AddListener([this](std::string s) { changes.push_back(std::move(s)); });
        field->onEndEdit.AddListener([this](std::string s) { ends.push_back(std::move(s)); });
    }
    InputField* field = nullptr;
    std::vector<std::string> changes, ends;
};

TEST_F(FieldTest, RefusesTheCharacterPastItsLimit) {
    // Type still returns true when a letter is refused. By default it also ends the edit, which is
    // why one entry lands in ends and the field is no longer focused.
    ASSERT_TRUE(ui::Type("PlayerName", "abcdefghijklmno"));  // 15 letters
    EXPECT_EQ(field->text(), "abcdefghijklmn");
    EXPECT_EQ(field->textComponent->text, "abcdefghijklmn");
    EXPECT_EQ(ends, std::vector<std::string>{"abcdefghijklmn"});
    EXPECT_FALSE(field->isFocused());

    // Characters, not bytes: fourteen Persian letters fit, the fifteenth does not.
    const std::string fa = "سلامسلامسلامسل";  // 14 letters
    // The 14 letters take 28 bytes in UTF-8, so a limit counted in bytes would stop after seven of
    // them.
    ASSERT_TRUE(ui::Type("PlayerName", fa + "م"));
    EXPECT_EQ(field->text(), fa);

    field->SetText("this text is far too long");
    EXPECT_EQ(field->text(), "this text is f");
}

TEST_F(FieldTest, FocusSelectsAllBackspaceAndPressElsewhere) {
    // Set silently, so that "old" does not appear in changes, which is compared in full below.
    field->SetTextWithoutNotify("old");
    // The false keeps the edit open after typing, so the key events below reach a focused field.
    ASSERT_TRUE(ui::Type("PlayerName", "new", false));
    EXPECT_EQ(field->text(), "new");  // the first letter replaced the selected text
    EXPECT_TRUE(field->isFocused());

    auto* source = dynamic_cast<ScriptedInputSource*>(engine.Service<InputSystem>()->source());
    source->Add(Time::frameCount() + 1, InputEvent::Key(InputEventKind::KeyDown, KeyCode::Backspace));
    // A hop key typed into the field must not swipe.
    source->Add(Time::frameCount() + 1, InputEvent::Key(InputEventKind::KeyDown, KeyCode::E));
    bool swiped = false;
    // The press is looked for after each frame, because one check after the loop would tell only
    // about the last frame.
    for (int i = 0; i < 3; ++i) {
        Frames(1);
        swiped = swiped || Input::GetMouseButtonDown(0);
    }
    EXPECT_FALSE(swiped);
    // The Backspace took the "w", while the E key event added no letter.
    EXPECT_EQ(field->text(), "ne");

    ui::Tap({1500, 900});  // a press anywhere else ends the edit
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(changes, (std::vector<std::string>{"new", "ne"}));
    EXPECT_EQ(ends, std::vector<std::string>{"ne"});

    field->interactable = false;
    EXPECT_FALSE(ui::Type("PlayerName", "x"));
    EXPECT_EQ(field->text(), "ne");
}

class SliderTest : public UiTest {
  protected:
    SliderTest() {
        Image* bar = MakeImage("Volume", canvas, {200, 200, 800, 40});
        slider = bar->gameObject().AddComponent<Slider>();
        slider->minValue = -80;
        slider->maxValue = 0;
        GameObject* area = GameObject::Create("Fill Area");
        Place(area, &bar->gameObject(), {0, 0, 800, 40});
        Image* fill = MakeImage("Fill", area, {0, 0, 0, 0});
        // The slider places the fill by its anchors, so the empty rect given to it above is
        // enough.
        slider->fillRect = Handle<RectTransform>(fill->rectTransform());
        slider->onValueChanged.AddListener([this](float v) { values.push_back(v); });
    }
    Slider* slider = nullptr;
    std::vector<float> values;
};

TEST_F(SliderTest, ValueStaysInRangeAndNotifiesOnChange) {
    slider->SetValue(-30);
    // Clamped to 0 before it is stored and announced: the listener hears 0, not 10.
    slider->SetValue(10);
    EXPECT_EQ(slider->value(), 0);
    slider->SetValue(-200);
    EXPECT_EQ(slider->value(), -80);
    slider->SetValue(-80);  // unchanged: no notification
    slider->wholeNumbers = true;
    // Rounds to -40, which is halfway along the range: (-40 + 80) / 80 = 0.5.
    slider->SetValue(-40.4f);
    EXPECT_EQ(slider->value(), -40);
    EXPECT_EQ(values, (std::vector<float>{-30, 0, -80, -40}));
    EXPECT_FLOAT_EQ(slider->normalizedValue(), 0.5f);
    slider->maxValue = -60;  // a narrower range clamps what it reads
    EXPECT_EQ(slider->value(), -60);
    // In the narrowed range -80 to -60 this is (-70 + 80) / 20 = 0.5. The fill follows although no
    // listener is called.
    slider->SetValueWithoutNotify(-70);
    EXPECT_EQ(values.size(), 4u);
    EXPECT_FLOAT_EQ(slider->fillRect->anchorMax.x, 0.5f);
}

TEST_F(SliderTest, PlayerSetsItByPressingAlongIt) {
    ASSERT_TRUE(ui::SetSlider("Volume", -20));
    EXPECT_NEAR(slider->value(), -20, 1e-3f);
    // -20 lies (-20 + 80) / 80 = 0.75 along the range, and 0.75 of the 800-pixel bar is 600.
    EXPECT_NEAR(slider->fillRect->screenRect().width, 600, 1e-2f);
    ASSERT_EQ(values.size(), 1u);

    // Pressing and dragging past the end pins it there.
    auto* source = dynamic_cast<ScriptedInputSource*>(engine.Service<InputSystem>()->source());
    const int64_t f = Time::frameCount();
    // The bar spans x 200 to 1000, so the press at 400 asks for -60 and the move to 100 is beyond
    // its left end.
    source->Add(f + 1, InputEvent::Pointer(InputEventKind::PointerDown, {400, 210}));
    source->Add(f + 2, InputEvent::Pointer(InputEventKind::PointerMove, {100, 210}));
    source->Add(f + 3, InputEvent::Pointer(InputEventKind::PointerUp, {100, 210}));
    // Two frames cover the press and the move, so the value is checked while the pointer is still
    // held. The third frame releases it, which must not change the value.
    Frames(2);
    EXPECT_NEAR(slider->value(), -80, 1e-3f);
    Frames(1);
    EXPECT_EQ(values.back(), -80);

    slider->interactable = false;
    ASSERT_TRUE(ui::SetSlider("Volume", -40));  // pressed, but it does not move
    EXPECT_EQ(slider->value(), -80);
    EXPECT_FALSE(ui::SetSlider("Nothing", 1));
}

}  // namespace
}  // namespace marbo
