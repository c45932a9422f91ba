/*
 * Hands hand-made SDL events to SdlInputSource and checks the engine events that come out, with no
 * window or device needed. Translate appends its results to the caller's vector and returns
 * whether it dealt with the event, which is true even when it drops it on purpose. The last test
 * takes the whole route through InputFeedSdlEvent and an engine: a resize acts at once, while a
 * press waits for the next frame.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/screen.h"
#include "engine/input/input.h"
#include "engine/input/input_system.h"
#include "engine/input/sdl_input_source.h"

namespace marbo {
namespace {

const Vec2 kScreen(1280, 720);

// SDL_Event is a union, so it is cleared first and then just the member that belongs to the type
// is filled. The which field names the mouse; SDL_TOUCH_MOUSEID there marks an event SDL made from
// a touch.
SDL_Event MouseButton(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    e.button.x = x;
    e.button.y = y;
    e.button.button = button;
    e.button.which = which;
    return e;
}

// SDL gives finger positions as fractions of the window from 0 to 1, not as pixels.
SDL_Event Finger(Uint32 type, float x, float y, SDL_FingerID id = 7, SDL_TouchID touch = 1) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.x = x;
    e.tfinger.y = y;
    e.tfinger.fingerId = id;
    e.tfinger.touchId = touch;
    return e;
}

// A repeat other than 0 marks the auto-repeat of a key that is held down.
SDL_Event Key(Uint32 type, SDL_Keycode sym, Uint8 repeat = 0) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = sym;
    e.key.repeat = repeat;
    return e;
}

// SDL counts y from the top. A mouse y is a pixel row, so it becomes height - 1 - y: 200 gives 720
// - 1 - 200 = 519. A finger's y is a fraction and becomes (1 - y) * height: 0.75 gives 180 and 0
// gives 720, with no pixel taken off.
TEST(SdlInput, ScreenPositionsCountFromTheBottomLeft) {
    struct Case {
        SDL_Event event;
        InputEventKind kind;
        Vec2 position;
    };
    const Case cases[] = {
        {MouseButton(SDL_MOUSEBUTTONDOWN, 0, 719), InputEventKind::PointerDown, {0, 0}},
        {MouseButton(SDL_MOUSEBUTTONUP, 1279, 0), InputEventKind::PointerUp, {1279, 719}},
        {MouseButton(SDL_MOUSEBUTTONDOWN, 100, 200), InputEventKind::PointerDown, {100, 519}},
        {Finger(SDL_FINGERDOWN, 0.25f, 0.75f), InputEventKind::TouchDown, {320, 180}},
        {Finger(SDL_FINGERMOTION, 0.5f, 0.f), InputEventKind::TouchMove, {640, 720}},
    };
    SdlInputSource source;
    for (const Case& c : cases) {
        // Fresh for each case, because Translate adds to what is already there.
        std::vector<InputEvent> out;
        EXPECT_TRUE(source.Translate(c.event, kScreen, out));
        ASSERT_EQ(out.size(), 1u);
        EXPECT_EQ(out[0].kind, c.kind);
        EXPECT_EQ(out[0].position, c.position);
    }
    SDL_Event motion{};
    motion.type = SDL_MOUSEMOTION;
    motion.motion.x = 10;
    motion.motion.y = 10;
    std::vector<InputEvent> out;
    // Another screen size shows that the flip uses the size passed in: 600 - 1 - 10 = 589.
    source.Translate(motion, {800, 600}, out);
    EXPECT_EQ(out.at(0).position, Vec2(10, 589));
}

TEST(SdlInput, EachDeviceReportsOnceAndKeysMap) {
    SdlInputSource source;
    std::vector<InputEvent> out;
    // Mouse events SDL makes from touches, touches it makes from the mouse, key repeats: consumed, dropped.
    EXPECT_TRUE(source.Translate(MouseButton(SDL_MOUSEBUTTONDOWN, 5, 5, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID),
                                 kScreen, out));
    EXPECT_TRUE(source.Translate(Finger(SDL_FINGERDOWN, 0.1f, 0.1f, 1, SDL_MOUSE_TOUCHID), kScreen, out));
    EXPECT_TRUE(source.Translate(Key(SDL_KEYDOWN, SDLK_e, 1), kScreen, out));
    // The three calls share one vector, so this single check covers them all.
    EXPECT_TRUE(out.empty());

    source.Translate(MouseButton(SDL_MOUSEBUTTONDOWN, 5, 5, SDL_BUTTON_RIGHT), kScreen, out);
    source.Translate(Key(SDL_KEYDOWN, SDLK_AC_BACK), kScreen, out);
    source.Translate(Key(SDL_KEYUP, SDLK_s), kScreen, out);
    source.Translate(Key(SDL_KEYDOWN, SDLK_UP), kScreen, out);
    ASSERT_EQ(out.size(), 4u);
    // The right button is 3 in SDL but 1 in the engine.
    EXPECT_EQ(out[0].id, 1);
    // The back key of Android arrives as Escape, so a game handles both in one place.
    EXPECT_EQ(out[1].key, KeyCode::Escape);
    EXPECT_EQ(out[2].kind, InputEventKind::KeyUp);
    EXPECT_EQ(out[2].key, KeyCode::S);
    EXPECT_EQ(out[3].key, KeyCode::UpArrow);

    SDL_Event other{};
    other.type = SDL_JOYAXISMOTION;
    // An event kind the source does not handle returns false, which sets it apart from those that
    // are consumed and dropped.
    EXPECT_FALSE(source.Translate(other, kScreen, out));
}

// SDL's finger ids can be any number, so the source deals out small ones. 9001 gets 0 and 42 gets
// 1; the release of 9001 still reports 0 and frees it, and 77 then takes 0 while 42 keeps 1.
TEST(SdlInput, FingersGetSmallReusedIds) {
    SdlInputSource source;
    std::vector<InputEvent> out;
    source.Translate(Finger(SDL_FINGERDOWN, 0, 0, 9001), kScreen, out);
    source.Translate(Finger(SDL_FINGERDOWN, 0, 0, 42), kScreen, out);
    source.Translate(Finger(SDL_FINGERUP, 0, 0, 9001), kScreen, out);
    source.Translate(Finger(SDL_FINGERDOWN, 0, 0, 77), kScreen, out);
    ASSERT_EQ(out.size(), 4u);
    EXPECT_EQ(out[0].id, 0);
    EXPECT_EQ(out[1].id, 1);
    EXPECT_EQ(out[2].id, 0);
    EXPECT_EQ(out[3].id, 0);
}

TEST(SdlInput, TheWindowHookFeedsTheNextInputStep) {
    Engine engine;
    InstallInput(engine, std::make_unique<SdlInputSource>());
    SDL_Event resize{};
    resize.type = SDL_WINDOWEVENT;
    resize.window.event = SDL_WINDOWEVENT_SIZE_CHANGED;
    resize.window.data1 = 800;
    resize.window.data2 = 600;
    EXPECT_TRUE(InputFeedSdlEvent(resize));
    EXPECT_EQ(Screen::height(), 600);  // at once, so the next events flip with the new height
    EXPECT_TRUE(InputFeedSdlEvent(MouseButton(SDL_MOUSEBUTTONDOWN, 30, 0)));
    // The press has been accepted but waits in the source until the engine's next frame.
    EXPECT_FALSE(Input::GetMouseButtonDown(0));
    engine.Frame(1.f / 60);
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    // Uses the height set by the resize: 600 - 1 - 0 = 599. With the old height of 720 it would be
    // 719.
    EXPECT_EQ(Input::mousePosition(), Vec2(30, 599));
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    EXPECT_TRUE(InputFeedSdlEvent(quit));
    engine.Frame(1.f / 60);
    EXPECT_TRUE(engine.quitRequested);
}

}  // namespace
}  // namespace marbo
