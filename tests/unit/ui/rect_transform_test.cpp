/*
 * Checks how anchors, pivot, offset and size become a screen rect, then how parent scale, screen
 * size, direct moves and re-parenting change it. Reading screenRect brings a pending change up to
 * date, while UpdateLayout is called where a test needs the placement settled before its next
 * step. Since data flows both ways between the anchored position and the transform, the later
 * tests also fix which side wins when both have changed.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "ui_fixture.h"

namespace marbo {
namespace {

void ExpectRect(const Rect& got, const Rect& want) {
    EXPECT_NEAR(got.x, want.x, 1e-3f);
    EXPECT_NEAR(got.y, want.y, 1e-3f);
    EXPECT_NEAR(got.width, want.width, 1e-3f);
    EXPECT_NEAR(got.height, want.height, 1e-3f);
}

using RectTransformTest = UiTest;

TEST_F(RectTransformTest, AnchorsAndPivotsPlaceTheRect) {
    struct Case {
        const char* what;
        Vec2 anchorMin, anchorMax, pivot, position, sizeDelta;
        Rect screen;  // on the 1920 x 1080 canvas
    };
    // Take the half-width band: its anchors span 480 to 1440, a width of 960, and sizeDelta adds
    // 10 to make 970. The pivot at the left edge plus the offset of 5 gives x 485, and a height of
    // 60 centred on 540 gives y 510.
    const Case cases[] = {
        {"centred", {.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {0, 0}, {100, 50}, {910, 515, 100, 50}},
        {"bottom-left corner", {0, 0}, {0, 0}, {0, 0}, {10, 20}, {100, 50}, {10, 20, 100, 50}},
        {"top-right corner", {1, 1}, {1, 1}, {1, 1}, {-10, -20}, {100, 50}, {1810, 1010, 100, 50}},
        {"centre anchor, corner pivot",
         {.5f, .5f},
         {.5f, .5f},
         {1, 0},
         {0, 0},
         {100, 50},
         {860, 540, 100, 50}},
        {"stretched", {0, 0}, {1, 1}, {.5f, .5f}, {0, 0}, {0, 0}, {0, 0, 1920, 1080}},
        {"stretched with margins", {0, 0}, {1, 1}, {.5f, .5f}, {0, 0}, {-20, -40}, {10, 20, 1900, 1040}},
        {"top bar", {0, 1}, {1, 1}, {.5f, 1}, {0, 0}, {0, 100}, {0, 980, 1920, 100}},
        {"half-width band", {.25f, .5f}, {.75f, .5f}, {0, .5f}, {5, 0}, {10, 60}, {485, 510, 970, 60}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameObject* o = GameObject::Create(c.what);
        o->transform().SetParent(&canvas->transform(), false);
        auto* rt = o->AddComponent<RectTransform>();
        rt->anchorMin = c.anchorMin;
        rt->anchorMax = c.anchorMax;
        rt->pivot = c.pivot;
        rt->anchoredPosition = c.position;
        rt->sizeDelta = c.sizeDelta;
        ExpectRect(rt->screenRect(), c.screen);
        // World positions under a canvas are screen pixels: the transform sits on the pivot.
        const Rect s = rt->screenRect();
        EXPECT_NEAR(rt->transform().position().x, s.x + c.pivot.x * s.width, 1e-3f);
        EXPECT_NEAR(rt->transform().position().y, s.y + c.pivot.y * s.height, 1e-3f);
    }
}

TEST_F(RectTransformTest, NestedRectsFollowTheirParentsSizeAndScale) {
    RectTransform* panel = Place(GameObject::Create("panel"), canvas, {100, 100, 1000, 500});
    GameObject* corner = GameObject::Create("corner");
    corner->transform().SetParent(&panel->transform(), false);
    auto* rt = corner->AddComponent<RectTransform>();
    rt->anchorMin = rt->anchorMax = rt->pivot = {1, 0};
    rt->sizeDelta = {200, 100};
    // The panel's lower right corner is at (1100, 100), and a pivot of {1, 0} makes the child grow
    // left and up from it: 1100 - 200 = 900.
    ExpectRect(rt->screenRect(), {900, 100, 200, 100});

    // A scaled parent scales its children about its own pivot.
    panel->pivot = {0.5f, 0.5f};
    // (600, 350) is the panel's old centre, so moving the pivot there leaves the rect in place and
    // the change below comes from the scale alone.
    panel->anchoredPosition = {600, 350};
    panel->transform().localScale = {2, 2, 1};
    ExpectRect(panel->screenRect(), {-400, -150, 2000, 1000});
    // The doubled panel has its right edge at 600 + 1000 = 1600, and the child is now 400 wide, so
    // it begins at 1200.
    ExpectRect(rt->screenRect(), {1200, -150, 400, 200});

    rt->SetSizeWithCurrentAnchors(RectAxis::Horizontal, 300);
    // The size is in the rect's own units, so the parent's scale of 2 does not enter.
    EXPECT_FLOAT_EQ(rt->size().x, 300);
}

TEST_F(RectTransformTest, CanvasScalesWithTheScreen) {
    const Vec2 ref(1920, 1080);
    struct Case {
        Vec2 screen;
        float match, scale;
    };
    const Case cases[] = {
        {{1920, 1080}, 0.5f, 1.f},    {{1280, 720}, 0.f, 2.f / 3},
        {{1280, 720}, 1.f, 2.f / 3},  {{2560, 1080}, 0.f, 4.f / 3},
        {{2560, 1080}, 1.f, 1.f},     {{2560, 1080}, .5f, std::sqrt(4.f / 3)},
        {{1080, 1920}, 0.f, 0.5625f}, {{1080, 1920}, 1.f, 1920.f / 1080},
    };
    for (const Case& c : cases) EXPECT_NEAR(Canvas::ScaleFor(c.screen, ref, c.match), c.scale, 1e-5f);

    RectTransform* r = Place(GameObject::Create("r"), canvas, {30, 60, 300, 150});
    // The scale becomes 2 / 3, so x 30 turns into 20 and width 300 into 200. The canvas keeps its
    // 1920 units of width.
    engine.Service<InputSystem>()->SetScreenSize({1280, 720});
    ExpectRect(r->screenRect(), {20, 40, 200, 100});
    EXPECT_NEAR(canvas->GetComponent<Canvas>()->size().x, 1920, 1e-3f);
}

TEST_F(RectTransformTest, MovingTheTransformMovesTheAnchoredPosition) {
    RectTransform* r = Place(GameObject::Create("r"), canvas, {100, 100, 50, 50});
    // Settles the transform first, so that the move after it can be told apart from the initial
    // placement and carried over: 100 + 40 = 140.
    r->UpdateLayout();
    r->transform().localPosition.x += 40;  // what a move tween does
    r->UpdateLayout();
    EXPECT_FLOAT_EQ(r->anchoredPosition.x, 140);
    EXPECT_FLOAT_EQ(r->screenRect().x, 140);

    // Code that sets the anchored position wins over a stale transform.
    r->anchoredPosition = {10, 10};
    r->transform().localPosition.y += 999;
    EXPECT_FLOAT_EQ(r->screenRect().y, 10);

    // Re-parenting with the world place kept keeps the rect where it was on screen.
    RectTransform* holder = Place(GameObject::Create("holder"), canvas, {500, 500, 100, 100});
    // Keeping the world place needs the new parent's world position, so the holder is laid out
    // before the child is attached.
    holder->UpdateLayout();
    r->transform().SetParent(&holder->transform(), true);
    ExpectRect(r->screenRect(), {10, 10, 50, 50});
    // The position now counts from the holder's left edge: 10 - 500 = -490.
    EXPECT_FLOAT_EQ(r->anchoredPosition.x, -490);
}

}  // namespace
}  // namespace marbo
