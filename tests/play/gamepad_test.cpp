// A game pad played through SDL's own event queue: controller events pushed with SDL_PushEvent reach the
// game the way a real pad's do, and drive the main menu's focus and a level's hops and pause.
#include <SDL.h>
#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/input/input_system.h"
#include "engine/input/sdl_input_source.h"
#include "engine/store/player_prefs.h"
#include "engine/time/time.h"
#include "engine/ui/button.h"
#include "engine/ui/input_field.h"
#include "engine/ui/ui_system.h"
#include "game/level/level_states.h"
#include "game/menus/button_menu.h"
#include "tests/support/key_walk_test.h"

namespace marbo::game::test {
namespace {

class GamepadTest : public ShippedGameTest {
  protected:
    void SetUp() override {
        ShippedGameTest::SetUp();
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_EVENTS), 0) << SDL_GetError();
        auto source = std::make_unique<SdlInputSource>();
        sdl = source.get();
        InstallInput(engine, std::move(source));
    }
    void TearDown() override {
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
        SDL_QuitSubSystem(SDL_INIT_EVENTS);
        ShippedGameTest::TearDown();
    }

    /// Runs frames as the real-time loop does: SDL's queue is emptied into the input feed first.
    void PadFrames(int n) {
        for (int i = 0; i < n; ++i) {
            SDL_Event e;
            while (SDL_PollEvent(&e)) InputFeedSdlEvent(e);
            engine.Frame(kFrame);
        }
    }
    /// A button pressed and released on the pad, one frame each.
    void Press(SDL_GameControllerButton button) {
        for (Uint32 type : {SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLERBUTTONUP}) {
            SDL_Event e{};
            e.type = type;
            e.cbutton.which = 0;
            e.cbutton.button = static_cast<Uint8>(button);
            e.cbutton.state = type == SDL_CONTROLLERBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
            ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
            PadFrames(1);
        }
    }
    /// The left stick pushed to (x, y) of its travel (y up) and let go.
    void Stick(float x, float y) {
        auto axis = [](Uint8 which, float v) {
            SDL_Event e{};
            e.type = SDL_CONTROLLERAXISMOTION;
            e.caxis.axis = which;
            e.caxis.value = static_cast<Sint16>(v * 32767.f);
            SDL_PushEvent(&e);
        };
        axis(SDL_CONTROLLER_AXIS_LEFTX, x);
        axis(SDL_CONTROLLER_AXIS_LEFTY, -y);
        PadFrames(1);
        axis(SDL_CONTROLLER_AXIS_LEFTX, 0);
        axis(SDL_CONTROLLER_AXIS_LEFTY, 0);
        PadFrames(1);
    }
    /// The left stick held at (x, y) of its travel (y up) until moved again.
    void HoldStick(float x, float y) {
        for (auto [which, v] :
             {std::pair<Uint8, float>{SDL_CONTROLLER_AXIS_LEFTX, x}, {SDL_CONTROLLER_AXIS_LEFTY, -y}}) {
            SDL_Event e{};
            e.type = SDL_CONTROLLERAXISMOTION;
            e.caxis.axis = which;
            e.caxis.value = static_cast<Sint16>(v * 32767.f);
            SDL_PushEvent(&e);
        }
        PadFrames(1);
    }
    /// D-pad presses along the route to `name` until it has the focus.
    bool PadFocusOn(const std::string& name) {
        for (int i = 0; i < 24 && Focused() != name; ++i) {
            switch (FirstArrowTowards(name)) {
                case KeyCode::UpArrow:
                    Press(SDL_CONTROLLER_BUTTON_DPAD_UP);
                    break;
                case KeyCode::DownArrow:
                    Press(SDL_CONTROLLER_BUTTON_DPAD_DOWN);
                    break;
                case KeyCode::LeftArrow:
                    Press(SDL_CONTROLLER_BUTTON_DPAD_LEFT);
                    break;
                case KeyCode::RightArrow:
                    Press(SDL_CONTROLLER_BUTTON_DPAD_RIGHT);
                    break;
                default:
                    return false;
            }
        }
        return Focused() == name;
    }
    bool PadPress(const std::string& name) {
        if (!PadFocusOn(name)) return false;
        Press(SDL_CONTROLLER_BUTTON_A);
        PadFrames(2);
        return true;
    }
    std::string Focused() {
        Selectable* s = UiSystem::Current()->focus().focused();
        return s ? s->gameObject().name : "";
    }
    static bool Shown(const char* name) {
        GameObject* o = GameObject::Find(name);
        return o && o->activeInHierarchy();
    }

    SdlInputSource* sdl = nullptr;
};

TEST_F(GamepadTest, DpadMovesTheMenuFocusAPressesItAndBGoesBack) {
    // A returning player: on the very first visit the menu tutorial's own button takes the focus.
    PlayerPrefs::SetInt("IsFirstRunOfGame", 0);
    ASSERT_TRUE(engine.LoadSceneNow("Start"));
    PadFrames(3);
    EXPECT_FALSE(UiSystem::Current()->focus().ringShown()) << "no ring before the pad is used";

    // The first press shows the focus on the button nearest the centre: the big play button.
    Press(SDL_CONTROLLER_BUTTON_DPAD_DOWN);
    ASSERT_TRUE(UiSystem::Current()->focus().ringShown());
    ASSERT_EQ(Focused(), "PlayButton");
    Press(SDL_CONTROLLER_BUTTON_DPAD_DOWN);
    const std::string below = Focused();
    EXPECT_NE(below, "PlayButton") << "down reaches the row of buttons under it";
    Press(SDL_CONTROLLER_BUTTON_DPAD_RIGHT);
    EXPECT_NE(Focused(), below);
    Press(SDL_CONTROLLER_BUTTON_DPAD_UP);
    ASSERT_EQ(Focused(), "PlayButton");

    Press(SDL_CONTROLLER_BUTTON_A);
    PadFrames(2);
    EXPECT_TRUE(Shown("levelPage"));
    EXPECT_FALSE(Shown("page0"));
    // Buttons of the hidden page are no longer reachable: the next press focuses one on the level page.
    Press(SDL_CONTROLLER_BUTTON_DPAD_DOWN);
    Selectable* s = UiSystem::Current()->focus().focused();
    ASSERT_NE(s, nullptr);
    EXPECT_TRUE(s->gameObject().activeInHierarchy());

    Press(SDL_CONTROLLER_BUTTON_B);
    PadFrames(2);
    EXPECT_TRUE(Shown("page0"));
    EXPECT_FALSE(Shown("levelPage"));
}

TEST_F(GamepadTest, DpadAndStickDiagonalHopInALevelAndStartPauses) {
    ASSERT_TRUE(engine.LoadSceneNow("lvl2"));
    PadFrames(30);
    LevelStates* states = LevelStates::Instance;
    ASSERT_NE(states, nullptr);
    GameObject* cube = GameObject::Find("Player");
    ASSERT_NE(cube, nullptr);
    const Vec3 start = cube->transform().position();

    Press(SDL_CONTROLLER_BUTTON_DPAD_UP);  // as the up arrow: RightForward, one tile towards -x
    PadFrames(40);
    EXPECT_EQ(states->NumberOfPlayerMoves(), 1);
    EXPECT_NEAR(cube->transform().position().x, start.x - 1.f, 0.05f);
    EXPECT_FALSE(UiSystem::Current()->focus().ringShown()) << "the in-play controls take no focus";

    Stick(-0.8f, 0.8f);  // up and to the left: LeftForward, one tile towards -z
    PadFrames(40);
    EXPECT_EQ(states->NumberOfPlayerMoves(), 2);
    EXPECT_NEAR(cube->transform().position().z, start.z - 1.f, 0.05f);

    Stick(0.2f, 0.9f);  // mostly up: not a diagonal, no hop
    PadFrames(40);
    EXPECT_EQ(states->NumberOfPlayerMoves(), 2);

    Press(SDL_CONTROLLER_BUTTON_START);
    PadFrames(2);
    EXPECT_TRUE(Shown("PausePanel"));
    EXPECT_EQ(Time::timeScale(), 0.f);
    // On the pause panel the d-pad moves a focus rather than hopping.
    Press(SDL_CONTROLLER_BUTTON_DPAD_UP);
    EXPECT_TRUE(UiSystem::Current()->focus().ringShown());
    EXPECT_EQ(states->NumberOfPlayerMoves(), 2);
}

TEST_F(GamepadTest, APadPluggedInIsOpenedAndPulledOutIsClosed) {
    const int before = sdl->gamepads().openCount();
    const int device = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, 6, 15, 0);
    ASSERT_GE(device, 0) << SDL_GetError();
    PadFrames(2);
    EXPECT_EQ(sdl->gamepads().openCount(), before + 1);
    ASSERT_EQ(SDL_JoystickDetachVirtual(device), 0) << SDL_GetError();
    PadFrames(2);
    EXPECT_EQ(sdl->gamepads().openCount(), before);
}

TEST_F(GamepadTest, APadAloneMovesByTheStickAnswersPopupsAndEntersAName) {
    PlayerPrefs::SetInt("IsFirstRunOfGame", 0);
    ASSERT_TRUE(engine.LoadSceneNow("Start"));
    PadFrames(3);

    // The stick: a push shows the focus, a push along an axis moves it, a held push repeats.
    HoldStick(0, -0.9f);
    HoldStick(0, 0);
    ASSERT_EQ(Focused(), "PlayButton");
    HoldStick(0, -0.9f);
    HoldStick(0, 0);
    const std::string row = Focused();
    EXPECT_NE(row, "PlayButton");
    EXPECT_TRUE(Shown("page0")) << "no press, no hop: the stick only moved the focus";
    HoldStick(0.9f, 0.1f);
    const std::string once = Focused();
    EXPECT_NE(once, row);
    PadFrames(static_cast<int>((FocusNavigator::kRepeatDelay + 0.05f) * 60));
    EXPECT_NE(Focused(), once) << "held, the stick repeats";
    HoldStick(0, 0);
    const std::string rested = Focused();
    PadFrames(60);
    EXPECT_EQ(Focused(), rested) << "back at rest it stops";

    // The energy popup: A opens it, the focus goes in, B closes it and the focus comes back.
    ASSERT_TRUE(PadPress("EnergyCounter")) << Focused();
    ASSERT_TRUE(Shown("energyMenu"));
    EXPECT_EQ(Focused(), "energyMenuClose");
    Press(SDL_CONTROLLER_BUTTON_B);
    PadFrames(2);
    EXPECT_FALSE(Shown("energyMenu"));
    EXPECT_EQ(Focused(), "EnergyCounter");

    // A leaderboard name typed with the d-pad alone.
    ASSERT_TRUE(PadPress("cup")) << Focused();
    ASSERT_TRUE(PadPress("NameButton")) << Focused();
    ASSERT_TRUE(Shown("selctNamePage"));
    ASSERT_TRUE(PadPress("NameField")) << Focused();
    auto* field = GameObject::Find("NameField")->GetComponent<InputField>();
    ASSERT_TRUE(field->isFocused());
    for (auto button : {SDL_CONTROLLER_BUTTON_DPAD_UP, SDL_CONTROLLER_BUTTON_DPAD_UP,
                        SDL_CONTROLLER_BUTTON_DPAD_RIGHT, SDL_CONTROLLER_BUTTON_DPAD_DOWN})
        Press(button);
    EXPECT_EQ(field->text(), "B9");
    Press(SDL_CONTROLLER_BUTTON_A);
    EXPECT_FALSE(field->isFocused());
    Press(SDL_CONTROLLER_BUTTON_B);
    PadFrames(2);
    EXPECT_FALSE(Shown("selctNamePage"));
    EXPECT_EQ(Focused(), "NameButton");
    Press(SDL_CONTROLLER_BUTTON_B);
    PadFrames(2);
    EXPECT_TRUE(Shown("page0"));
}

}  // namespace
}  // namespace marbo::game::test
