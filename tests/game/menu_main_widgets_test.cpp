// The menu's small widget behaviours: the two automatic moves, the pointer-following drag and the panel
// lowering with its hint texts.
#include "engine/input/input.h"
#include "game/menus/auto_scroll.h"
#include "game/menus/buttoms.h"
#include "game/menus/on_drag.h"
#include "tests/game/menu_main_fixture.h"

namespace marbo::game::test {
namespace {

using MenuWidgetsTest = MainMenuTest;

// Each test puts bare objects into a loaded level scene, adds one widget and compares positions or
// active flags after a counted number of frames. The automatic moves need nothing but frames,
// while the drag acts when drag() is called, so a pointer event and a frame have to come first.
// The widget is given no references to the hint texts, so they must exist under their names before
// it is called.
TEST_F(MenuWidgetsTest, AutoScrollMovesSidewaysOrSlowlyUpAfterAPause) {
    ASSERT_TRUE(engine.LoadSceneNow("lvl1"));
    GameObject* side = GameObject::Create("Side");
    side->transform().localPosition = {100, 5, 0};
    side->AddComponent<AutoScroll>();
    GameObject* up = GameObject::Create("Up");
    up->transform().localPosition = {0, 10, 0};
    up->AddComponent<AutoScroll>()->vertical = true;
    Frames(60);
    EXPECT_GT(side->transform().localPosition.x, 20.f);
    EXPECT_LT(side->transform().localPosition.x, 100.f);
    EXPECT_FLOAT_EQ(up->transform().localPosition.y, 10.f) << "the upward move waits a second";
    Frames(70);
    // The sideways move has ended by frame 130 and rests exactly on 20, with y still at the 5 it
    // started from.
    EXPECT_FLOAT_EQ(side->transform().localPosition.x, 20.f);
    EXPECT_FLOAT_EQ(side->transform().localPosition.y, 5.f);
    EXPECT_GT(up->transform().localPosition.y, 10.f);
    Frames(60 * 15);
    EXPECT_NEAR(up->transform().localPosition.y, 136.f, 1e-3f);
}

TEST_F(MenuWidgetsTest, DragFollowsThePointerAndPanelLoweringHidesTheHintTexts) {
    ASSERT_TRUE(engine.LoadSceneNow("lvl1"));
    GameObject* dragged = GameObject::Create("Dragged");
    OnDrag* drag = dragged->AddComponent<OnDrag>();
    auto* source = dynamic_cast<ScriptedInputSource*>(InputSystem::Current()->source());
    ASSERT_NE(source, nullptr);
    source->Add(0, InputEvent::Pointer(InputEventKind::PointerMove, {300, 200}));
    // The scripted event waits in the source until a frame reads it; without this frame drag()
    // would still see the earlier pointer position.
    Frames(1);
    drag->drag();
    EXPECT_EQ(dragged->transform().position(), Vec3(Input::mousePosition(), 0.f));
    EXPECT_EQ(Vec2(dragged->transform().position()), Vec2(300, 200));

    GameObject* t1 = GameObject::Create("Text (1)");
    GameObject* t2 = GameObject::Create("Text (2)");
    buttoms* widget = GameObject::Create("Widget")->AddComponent<buttoms>();
    widget->cameraMoveLeftStart();  // no "Panel": that step is skipped
    EXPECT_FALSE(t1->activeSelf());
    EXPECT_FALSE(t2->activeSelf());
}

}  // namespace
}  // namespace marbo::game::test
