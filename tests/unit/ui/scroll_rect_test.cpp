#include "engine/ui/scroll_rect.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/ui/rect_mask_2d.h"
#include "ui_fixture.h"

namespace marbo {
namespace {

/// A 1000 × 400 view at (100, 100) over a 4000-unit-wide strip with a level button on it.
class ScrollTest : public UiTest {
  protected:
    ScrollTest() {
        Image* view = MakeImage("Map", canvas, {100, 100, 1000, 400});
        view->gameObject().AddComponent<RectMask2D>();
        scroll = view->gameObject().AddComponent<ScrollRect>();
        scroll->vertical = false;
        GameObject* strip = GameObject::Create("Content");
        content = Place(strip, &view->gameObject(), {0, 0, 4000, 400});
        scroll->content = Handle<RectTransform>(content);
        MakeButton("level1", strip, {50, 50, 200, 200}, &clicks);
    }

    /// Presses at `from`, moves by `step` pixels per frame `steps` times, then releases.
    void Drag(Vec2 from, Vec2 step, int steps) {
        auto* source = dynamic_cast<ScriptedInputSource*>(engine.Service<InputSystem>()->source());
        int64_t f = Time::frameCount() + 1;
        source->Add(f, InputEvent::Pointer(InputEventKind::PointerDown, from));
        Vec2 at = from;
        for (int i = 0; i < steps; ++i) {
            at += step;
            source->Add(++f, InputEvent::Pointer(InputEventKind::PointerMove, at));
        }
        source->Add(++f, InputEvent::Pointer(InputEventKind::PointerUp, at));
        Frames(steps + 2);
    }

    ScrollRect* scroll = nullptr;
    RectTransform* content = nullptr;
    int clicks = 0;
};

TEST_F(ScrollTest, NormalizedPositionMapsToTheContentsPlace) {
    EXPECT_FLOAT_EQ(scroll->horizontalNormalizedPosition(), 0);
    scroll->SetHorizontalNormalizedPosition(0.5f);
    EXPECT_FLOAT_EQ(content->anchoredPosition.x, -1500);
    EXPECT_FLOAT_EQ(scroll->horizontalNormalizedPosition(), 0.5f);
    scroll->SetHorizontalNormalizedPosition(1);
    EXPECT_FLOAT_EQ(content->screenRect().xMax(), 1100);  // right edges meet
    // Positions set from code stay as set, past the ends too, also over later frames.
    scroll->SetHorizontalNormalizedPosition(-0.03f);
    Frames(30);
    EXPECT_NEAR(scroll->horizontalNormalizedPosition(), -0.03f, 1e-5f);
    EXPECT_FLOAT_EQ(content->anchoredPosition.x, 90);

    // Content narrower than the view cannot scroll.
    content->sizeDelta.x = 600;
    content->anchoredPosition.x = 0;
    EXPECT_EQ(scroll->horizontalNormalizedPosition(), 0);
    scroll->SetHorizontalNormalizedPosition(0.7f);
    EXPECT_FLOAT_EQ(content->anchoredPosition.x, 0);
}

TEST_F(ScrollTest, TheKeyFocusScrollsTheViewToReachButtonsBeyondIt) {
    for (int i = 2; i <= 12; ++i)
        MakeButton(("level" + std::to_string(i)).c_str(), &content->gameObject(),
                   {50.f + 300 * (i - 1), 50, 200, 200});
    auto* source = static_cast<ScriptedInputSource*>(InputSystem::Current()->source());
    auto press = [&](KeyCode key) {
        source->Add(0, InputEvent::Key(InputEventKind::KeyDown, key));
        Frames(1);
        source->Add(0, InputEvent::Key(InputEventKind::KeyUp, key));
        Frames(1);
    };
    press(KeyCode::LeftArrow);  // shows the focus on a button in view
    for (int i = 0; i < 14; ++i) press(KeyCode::RightArrow);
    Selectable* s = ui->focus().focused();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->gameObject().name, "level12") << "the last button, three views along";
    EXPECT_GT(scroll->horizontalNormalizedPosition(), 0.9f);
    for (int i = 0; i < 14; ++i) press(KeyCode::LeftArrow);
    EXPECT_EQ(ui->focus().focused()->gameObject().name, "level1");
    EXPECT_LT(scroll->horizontalNormalizedPosition(), 0.1f);
    press(KeyCode::Return);
    EXPECT_EQ(clicks, 1);
}

TEST_F(ScrollTest, DraggingScrollsInsteadOfPressing) {
    scroll->inertia = false;
    Drag({250, 250}, {-10, 0}, 10);  // starts on the level button
    EXPECT_EQ(clicks, 0);
    EXPECT_NEAR(content->anchoredPosition.x, -90, 1e-3f);  // the first 10 px only start the drag
    EXPECT_NEAR(scroll->horizontalNormalizedPosition(), 0.03f, 1e-5f);

    // A short wobble is still a tap.
    Drag({250 - 90, 250}, {3, 0}, 2);
    EXPECT_EQ(clicks, 1);
}

TEST_F(ScrollTest, ElasticOverscrollSpringsBackAndClampedNeverLeaves) {
    Drag({500, 300}, {20, 0}, 11);  // 200 units past the left end after the threshold
    const float stretched = content->anchoredPosition.x;
    EXPECT_GT(stretched, 50);
    EXPECT_LT(stretched, 200);  // stretching meets resistance
    Frames(90);
    EXPECT_NEAR(content->anchoredPosition.x, 0, 0.5f);
    EXPECT_EQ(scroll->velocity, Vec2(0, 0));

    scroll->movementType = MovementType::Clamped;
    Drag({500, 300}, {20, 0}, 11);
    EXPECT_NEAR(content->anchoredPosition.x, 0, 1e-3f);
}

TEST_F(ScrollTest, InertiaGlidesOnAndStops) {
    scroll->movementType = MovementType::Clamped;
    Drag({900, 300}, {-30, 0}, 8);
    const float released = content->anchoredPosition.x;
    Frames(5);
    EXPECT_LT(content->anchoredPosition.x, released - 10);
    Frames(300);
    EXPECT_EQ(scroll->velocity, Vec2(0, 0));
    const float rest = content->anchoredPosition.x;
    Frames(10);
    EXPECT_EQ(content->anchoredPosition.x, rest);
}

TEST_F(ScrollTest, TheViewClipsTapsAndDrawing) {
    content->anchoredPosition.x = -100;  // the button now spans x 50..250, half outside the view
    ui::Tap({75, 250});
    EXPECT_EQ(clicks, 0);
    ui::Tap({150, 250});
    EXPECT_EQ(clicks, 1);
    bool sawButton = false;
    for (const UiQuad& q : ui->drawList().quads) {
        EXPECT_GE(q.min.x, 100);
        EXPECT_LE(q.max.x, 1100);
        if (q.max.x == 250) {
            sawButton = true;
            EXPECT_EQ(q.min.x, 100);
            EXPECT_FLOAT_EQ(q.uvMin.x, 0.25f);  // the texture is cut with the quad
        }
    }
    EXPECT_TRUE(sawButton);
}

}  // namespace
}  // namespace marbo
