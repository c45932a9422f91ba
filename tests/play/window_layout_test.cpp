// The in-level HUD and the level map laid out on the window sizes players use: a small window, the two
// common screens and a tall phone-shaped window. Every control stays on screen and none covers another.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/input/input_system.h"
#include "engine/input/scripted_input_source.h"
#include "engine/runtime/window_choice.h"
#include "engine/store/player_prefs.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"
#include "game/menus/button_menu.h"
#include "tests/support/shipped_game_test.h"

namespace marbo::game::test {
namespace {

const Vec2 kSizes[] = {{800, 600}, {1280, 720}, {1920, 1080}, {720, 1280}};

class WindowLayoutTest : public ShippedGameTest {
  protected:
    // A missing object is reported here, yet the method still returns a Rect, because gtest's
    // ASSERT macros cannot be used in a function that returns a value.
    Rect ScreenRect(const char* name) {
        GameObject* o = GameObject::Find(name);
        EXPECT_NE(o, nullptr) << name;
        RectTransform* rt = o ? o->GetComponent<RectTransform>() : nullptr;
        return rt ? rt->screenRect() : Rect{};
    }
    // Half a unit of slack absorbs rounding in the layout: on an 800 wide screen a right edge at
    // 800.5 passes and 800.6 fails. A control collapsed to no width or height fails even when its
    // position is on screen.
    static bool Inside(const Rect& r, Vec2 screen) {
        return r.width > 0 && r.height > 0 && r.xMin() >= -0.5f && r.yMin() >= -0.5f &&
               r.xMax() <= screen.x + 0.5f && r.yMax() <= screen.y + 0.5f;
    }
    // The shared area must exceed half a unit both ways, so controls that merely touch, or share a
    // strip 100 by 0.4, do not count as overlapping.
    static bool Overlap(const Rect& a, const Rect& b) {
        const Rect i = a.Intersect(b);
        return i.width > 0.5f && i.height > 0.5f;
    }
    /// Every named control lies on screen and no two of them overlap.
    void ExpectLaidOut(const std::vector<const char*>& names, Vec2 screen) {
        // Kept in the order of names, so that one index finds both the rect and the name to
        // report.
        std::vector<Rect> rects;
        for (const char* n : names) {
            rects.push_back(ScreenRect(n));
            EXPECT_TRUE(Inside(rects.back(), screen)) << n << " leaves the screen";
        }
        // Starting j after i compares each pair once and no control with itself; five names give
        // ten pairs.
        for (size_t i = 0; i < rects.size(); ++i)
            for (size_t j = i + 1; j < rects.size(); ++j)
                EXPECT_FALSE(Overlap(rects[i], rects[j])) << names[i] << " covers " << names[j];
    }
};

TEST_F(WindowLayoutTest, TheHudFitsEveryWindowSize) {
    for (Vec2 size : kSizes) {
        SCOPED_TRACE(std::to_string(int(size.x)) + "x" + std::to_string(int(size.y)));
        // The size is set before the scene loads, and the rects are read only after frames have
        // run at that size.
        InputSystem::Current()->SetScreenSize(size);
        ASSERT_TRUE(engine.LoadSceneNow("lvl2"));
        Frames(2);
        ExpectLaidOut({"PauseButton", "MoveDisplay", "DiamondDisplay", "EnergyButton", "QuestionButton"},
                      size);
    }
}

TEST_F(WindowLayoutTest, TheMainPageFitsEveryWindowSize) {
    for (Vec2 size : kSizes) {
        SCOPED_TRACE(std::to_string(int(size.x)) + "x" + std::to_string(int(size.y)));
        InputSystem::Current()->SetScreenSize(size);
        ASSERT_TRUE(engine.LoadSceneNow("Start"));
        Frames(3);
        ExpectLaidOut({"PlayButton", "EndlessButton", "ShopButton", "cup", "SettingsButton", "AboutButton",
                       "ConvertOpen", "EnergyCounter", "DiamondCounter"},
                      size);
    }
}

TEST_F(WindowLayoutTest, TheLevelMapFitsEveryWindowSizeAndPansByDrag) {
    for (Vec2 size : kSizes) {
        SCOPED_TRACE(std::to_string(int(size.x)) + "x" + std::to_string(int(size.y)));
        InputSystem::Current()->SetScreenSize(size);
        ASSERT_TRUE(engine.LoadSceneNow("Start"));
        Frames(3);
        // The map page is opened by calling the menu's method directly, which needs the Start
        // scene loaded and its objects present.
        GameObject::FindObjectOfType<buttonMenu>()->goToS1();
        Frames(2);
        const Rect view = ScreenRect("Viewport");
        EXPECT_TRUE(Inside(view, size));
        ExpectLaidOut({"MapBack", "s1levelPageTitle", "ConvertOpen", "EnergyCounter", "DiamondCounter"},
                      size);
        // The viewport is not in the list above, so its clearance from the back button is checked
        // separately.
        EXPECT_FALSE(Overlap(ScreenRect("MapBack"), view));

        // The level buttons: none covers another, and those in the view are whole inside it.
        std::vector<Rect> items;
        GameObject* content = GameObject::Find("Content");
        ASSERT_NE(content, nullptr);
        // Only direct children with a RectTransform are collected, so the indices in a failure
        // message count items, not children.
        for (Transform* child : content->transform().children())
            if (auto* rt = child->gameObject().GetComponent<RectTransform>())
                items.push_back(rt->screenRect());
        // Without this an empty or nearly empty map would pass the pair checks below with little
        // or nothing compared.
        ASSERT_GT(items.size(), 20u);
        int visible = 0;
        for (size_t i = 0; i < items.size(); ++i) {
            for (size_t j = i + 1; j < items.size(); ++j)
                EXPECT_FALSE(Overlap(items[i], items[j])) << i << " " << j;
            // The map scrolls sideways, so a button cut by the left or right edge is accepted
            // here; only its top and bottom must stay within the view.
            if (view.Intersect(items[i]).width > 0) {
                ++visible;
                EXPECT_GE(items[i].yMin(), view.yMin() - 0.5f);
                EXPECT_LE(items[i].yMax(), view.yMax() + 0.5f);
            }
        }
        EXPECT_GE(visible, 3);

        // The catalogue is wider than any of these screens: a drag across the view pans it.
        const Rect contentRect = content->GetComponent<RectTransform>()->screenRect();
        // Content no wider than the view would leave the drag below nothing to pan. The rect is a
        // copy taken before the drag, for comparison afterwards.
        ASSERT_GT(contentRect.width, view.width);
        // The cast is unchecked and holds only while the current input source is a
        // ScriptedInputSource.
        auto* source = static_cast<ScriptedInputSource*>(InputSystem::Current()->source());
        const Vec2 from = view.center(), to = from + Vec2(-size.x * 0.3f, 0);
        // Events added for frame 0 are picked up by the next frame run, so each Add is followed by
        // one frame.
        source->Add(0, InputEvent::Pointer(InputEventKind::PointerDown, from));
        Frames(1);
        // The pointer travels in six equal moves, one per frame, as a hand would drag: on the 800
        // wide window 240 units to the left, 40 at a time, with the last move exactly at the end
        // point.
        for (int step = 1; step <= 6; ++step) {
            source->Add(0,
                        InputEvent::Pointer(InputEventKind::PointerMove, from + (to - from) * (step / 6.f)));
            Frames(1);
        }
        source->Add(0, InputEvent::Pointer(InputEventKind::PointerUp, to));
        Frames(1);
        // The content must shift left by more than a tenth of the screen width, 80 of the 240
        // units dragged at 800 wide, so it need not follow the pointer exactly.
        EXPECT_LT(content->GetComponent<RectTransform>()->screenRect().xMin(),
                  contentRect.xMin() - size.x * 0.1f);
    }
}

// The steps share one store and build on each other, so their order matters: each expected size
// depends on what the earlier saves left behind.
TEST_F(WindowLayoutTest, TheWindowOpensAsThePlayerLeftIt) {
    auto opened = [] {
        const WindowSettings w = WindowChoice::Restore(WindowSettings{});
        return std::to_string(w.width) + "x" + std::to_string(w.height) + (w.fullscreen ? " full" : "");
    };
    EXPECT_EQ(opened(), "1280x720") << "a first start opens the default window";
    WindowChoice::Save(1000, 700, false);
    EXPECT_EQ(opened(), "1000x700");
    WindowChoice::Save(2560, 1440, true);
    EXPECT_EQ(opened(), "1000x700 full") << "fullscreen keeps the size to come back to";
    // The size is rejected but the windowed state is still stored: 1000x700 comes back without the
    // fullscreen mark of the previous save.
    WindowChoice::Save(200, 100, false);
    EXPECT_EQ(opened(), "1000x700") << "a window too small to play in is not kept";
    // Written straight to the store, past the checks in Save. The stored height is still 700, yet
    // the default 1280x720 is expected whole, so one bad dimension discards both.
    PlayerPrefs::SetInt("WindowWidth", 99999);
    EXPECT_EQ(opened(), "1280x720") << "a broken stored size is ignored";
}

}  // namespace
}  // namespace marbo::game::test
