// Every popup and panel of the menu and of a level opened and answered by key events alone: the focus
// enters a popup when it opens and comes back to its opener when it closes, Escape does what the popup's
// own way back does, and a panel with no way back stays.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>

#include "engine/input/bindings.h"
#include "engine/store/player_prefs.h"
#include "engine/time/time.h"
#include "engine/ui/input_field.h"
#include "engine/ui/slider.h"
#include "engine/ui/toggle.h"
#include "game/level/level_manager.h"
#include "game/level/level_states.h"
#include "game/save/save_keys.h"
#include "tests/support/key_walk_test.h"

namespace marbo::game::test {
namespace {

// Adds scene loading and a typed widget lookup to the key-driving base fixture. An ASSERT that
// fails inside a loader leaves only that loader, not the test calling it, so the first assertion
// after the call may be the one that shows a failed load.
class PopupKeysTest : public KeyWalkTest {
  protected:
    // The first-run flag is cleared before the scene loads, so the menu comes up as it does for a
    // returning player. A test that depends on other saved values sets them itself.
    void LoadMenu() {
        PlayerPrefs::SetInt("IsFirstRunOfGame", 0);
        ASSERT_TRUE(engine.LoadSceneNow("Start"));
        Frames(3);
    }
    // Loads the level and lets 30 frames pass before any key is sent. The clock's scale is left as
    // it was, so a caller coming from a paused level has to restore it first.
    void LoadLevel(const char* scene) {
        ASSERT_TRUE(engine.LoadSceneNow(scene));
        Frames(30);
    }
    // Gives null both when no object has that name and when the object lacks the component, so
    // callers assert the result before using it.
    template <class T>
    static T* Widget(const char* name) {
        GameObject* o = GameObject::Find(name);
        return o ? o->GetComponent<T>() : nullptr;
    }
};

// A popup of the main menu: its opener pressed by keys, the focus inside it, and its answer.
struct MenuPopupCase {
    // Becomes the last part of the generated test's name, so it must be unique in the table and
    // hold only letters, digits or underscores.
    const char* name;
    // The widget pressed to open the popup, and also the one that must hold the focus again after
    // the popup closes.
    const char* opener;
    // Also the stem of the close button's name: "energyMenu" gives "energyMenuClose".
    const char* popup;
    KeyCode answer;  // Escape, or Return on the focused close button
};

// The energy popup is listed twice so that both ways out are covered, Escape and Return on its
// close button. The other popups are closed by Escape alone.
const MenuPopupCase kMenuPopups[] = {
    {"Energy", "EnergyCounter", "energyMenu", KeyCode::Escape},
    {"EnergyClosedByItsButton", "EnergyCounter", "energyMenu", KeyCode::Return},
    {"Diamonds", "DiamondCounter", "diamondBuy", KeyCode::Escape},
    {"Converter", "ConvertOpen", "convert", KeyCode::Escape},
};

// The fixture already derives from the test base class, so the parameter comes in through
// WithParamInterface; TestWithParam would bring in a second copy of that base.
class MenuPopupTable : public PopupKeysTest, public ::testing::WithParamInterface<MenuPopupCase> {};

TEST_P(MenuPopupTable, OpensTakesTheFocusAndClosesBackToItsOpener) {
    const MenuPopupCase& c = GetParam();
    LoadMenu();
    ASSERT_TRUE(Press(c.opener)) << "focus stuck on " << Focused();
    ASSERT_TRUE(Shown(c.popup));
    ASSERT_TRUE(RingShown());
    // The focus is known by name only, so the object is looked up again and its place in the
    // hierarchy checked: it must lie under the popup, whichever widget was chosen.
    GameObject* inside = GameObject::Find(Focused());
    ASSERT_NE(inside, nullptr);
    EXPECT_TRUE(inside->transform().IsChildOf(GameObject::Find(c.popup)->transform()))
        << "the focus stayed under the popup, on " << Focused();
    // Return acts on the focused widget, so the focus has to be walked to the close button first.
    // Escape needs no such step.
    if (c.answer == KeyCode::Return) {
        ASSERT_TRUE(FocusOn(std::string(c.popup) + "Close"));
    }
    Tap(c.answer);
    Frames(2);
    EXPECT_FALSE(Shown(c.popup));
    EXPECT_TRUE(Shown("page0"));
    // On the bare main page Escape opens the exit confirmation, so one key press handled by both
    // the popup and the page would show up here.
    EXPECT_FALSE(Shown("exitMenu")) << "the back key closed the popup and nothing more";
    EXPECT_EQ(Focused(), c.opener) << "the focus comes back to where it was";
}

INSTANTIATE_TEST_SUITE_P(Popups, MenuPopupTable, ::testing::ValuesIn(kMenuPopups),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PopupKeysTest, TheExitConfirmationIsAnsweredByItsButtons) {
    LoadMenu();
    // The arrow puts the focus on a widget before the popup opens, which gives the last check a
    // place to compare with.
    Tap(KeyCode::DownArrow);
    const std::string before = Focused();
    Tap(KeyCode::Escape);
    Frames(2);
    ASSERT_TRUE(Shown("exitMenu"));
    EXPECT_TRUE(Focused() == "ExitYes" || Focused() == "ExitNo") << Focused();
    ASSERT_TRUE(Press("ExitNo"));
    EXPECT_FALSE(Shown("exitMenu"));
    EXPECT_FALSE(engine.quitRequested);
    EXPECT_EQ(Focused(), before);
}

TEST_F(PopupKeysTest, SettingsSliderTogglesAndBackByKeys) {
    LoadMenu();
    ASSERT_TRUE(Press("SettingsButton"));
    ASSERT_TRUE(Shown("setting"));
    Slider* volume = Widget<Slider>("VolumeSlider");
    ASSERT_NE(volume, nullptr);
    ASSERT_TRUE(FocusOn("VolumeSlider")) << Focused();
    const float before = volume->value();
    // A slider already at its maximum cannot move right, so the direction depends on the start
    // value: with a maximum of 1, a value of 1 is above 0.99 and goes left, while 0.5 goes right.
    Tap(before > volume->maxValue - 0.01f ? KeyCode::LeftArrow : KeyCode::RightArrow);
    EXPECT_NE(volume->value(), before) << "left and right move the slider";
    EXPECT_EQ(Focused(), "VolumeSlider") << "and leave the focus on it";
    Toggle* sound = Widget<Toggle>("SoundToggle");
    ASSERT_NE(sound, nullptr);
    // The state is read first and compared afterwards, so the check holds whether the sound starts
    // on or off.
    const bool on = sound->isOn();
    ASSERT_TRUE(Press("SoundToggle"));
    EXPECT_NE(sound->isOn(), on);
    ASSERT_TRUE(Press("TextScale2")) << Focused();
    Tap(KeyCode::Escape);
    Frames(2);
    EXPECT_FALSE(Shown("setting"));
    EXPECT_EQ(Focused(), "SettingsButton");
}

TEST_F(PopupKeysTest, TheShopsNotEnoughDiamondsFormClosesByEscapeAndTheShopStays) {
    LoadMenu();
    // With an empty balance the purchase below cannot be paid for, which is what brings up the
    // form.
    SaveKeys::kDiamond.Set(0);
    ASSERT_TRUE(Press("ShopButton"));
    ASSERT_TRUE(Press("Amethyst")) << Focused();
    ASSERT_TRUE(Shown("NeedDiamondForm"));
    EXPECT_EQ(Focused(), "NeedDiamondFormOk");
    Tap(KeyCode::Escape);
    Frames(2);
    EXPECT_FALSE(Shown("NeedDiamondForm"));
    EXPECT_TRUE(Shown("shop"));
    EXPECT_EQ(Focused(), "Amethyst");
}

TEST_F(PopupKeysTest, RankingNameInputAndPrizeByKeys) {
    LoadMenu();
    ASSERT_TRUE(Press("cup"));
    ASSERT_TRUE(Shown("rankpage"));
    ASSERT_TRUE(Press("NameButton")) << Focused();
    ASSERT_TRUE(Shown("selctNamePage"));
    ASSERT_TRUE(Press("NameField")) << Focused();
    InputField* field = Widget<InputField>("NameField");
    ASSERT_NE(field, nullptr);
    ASSERT_TRUE(field->isFocused()) << "Return starts the edit";
    Type("Keys");
    Tap(KeyCode::Escape);  // ends the edit, closes nothing
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(field->text(), "Keys");
    ASSERT_TRUE(Shown("selctNamePage"));
    // The first Escape was used up by the edit; this second one reaches the page and closes it,
    // leaving the ranking page beneath it open.
    Tap(KeyCode::Escape);
    Frames(2);
    EXPECT_FALSE(Shown("selctNamePage"));
    EXPECT_TRUE(Shown("rankpage"));
    EXPECT_EQ(Focused(), "NameButton");

    ASSERT_TRUE(Press("PrizeButton")) << Focused();
    ASSERT_TRUE(Shown("giftMenu"));
    // Either control may take the focus on opening, so both are accepted.
    EXPECT_TRUE(Focused() == "ClaimButton" || Focused() == "giftMenuClose") << Focused();
    Tap(KeyCode::Escape);
    Frames(2);
    EXPECT_FALSE(Shown("giftMenu"));
    EXPECT_EQ(Focused(), "PrizeButton");
}

TEST_F(PopupKeysTest, TheRatingPromptIsReachedOnTheAboutPage) {
    LoadMenu();
    ASSERT_TRUE(Press("AboutButton"));
    ASSERT_TRUE(Shown("aboutUs"));
    // The button is only reached, not pressed; Escape is then sent while it holds the focus.
    ASSERT_TRUE(FocusOn("RateButton")) << Focused();
    Tap(KeyCode::Escape);
    Frames(2);
    EXPECT_TRUE(Shown("page0")) << "the back key leaves the page, it does not rate";
}

TEST_F(PopupKeysTest, PauseAndHintPanelsInALevel) {
    SaveKeys::kDiamond.Set(0);
    LoadLevel("lvl2");
    // The hint panel, opened by its binding; buying without diamonds shows the message over it.
    Tap(KeyCode::H);
    ASSERT_TRUE(Shown("QuestionPanel"));
    // The open panel stops game time. The scale must still be 0 while the message lies over it and
    // return to 1 only when the panel itself closes.
    EXPECT_EQ(Time::timeScale(), 0.f);
    ASSERT_TRUE(Press("BuyHintButton")) << Focused();
    ASSERT_TRUE(Shown("NeedDiamondPanel"));
    EXPECT_EQ(Focused(), "NeedDiamondOkButton");
    // Two layers are open, and each Escape removes just the top one: first the message, with the
    // focus back on the buy button, then the hint panel.
    Tap(KeyCode::Escape);
    EXPECT_FALSE(Shown("NeedDiamondPanel"));
    EXPECT_EQ(Focused(), "BuyHintButton");
    Tap(KeyCode::Escape);
    Frames(2);
    EXPECT_FALSE(Shown("QuestionPanel"));
    EXPECT_FALSE(Shown("PausePanel")) << "the key closed the panel, it did not pause over it";
    EXPECT_EQ(Time::timeScale(), 1.f);

    // The pause panel: the back key opens it and keeps it (it pauses); Continue by Return resumes.
    Tap(KeyCode::Escape);
    ASSERT_TRUE(Shown("PausePanel"));
    Tap(KeyCode::Escape);
    EXPECT_TRUE(Shown("PausePanel"));
    ASSERT_TRUE(Press("ContinueButton")) << Focused();
    EXPECT_FALSE(Shown("PausePanel"));
    EXPECT_EQ(Time::timeScale(), 1.f);
}

// The hint panel opens on the hint binding only: a hop moved onto H or Y hops with it instead, and the
// key Hint took in exchange opens the panel.
TEST_F(PopupKeysTest, TheHintPanelOpensOnTheHintBindingOnly) {
    struct Case {
        const char* what;
        std::optional<std::pair<int, Binding>> hopSlot;  // a RightForward slot given a new binding
        InputEvent press;
        // True when the press must open the hint panel; false when it must make one hop instead.
        bool opens;
    };
    auto key = [](KeyCode k) { return InputEvent::Key(InputEventKind::KeyDown, k); };
    const Binding h = Binding::Key(KeyCode::H);
    const Binding y = Binding::Pad(PadButton::Y);
    // Binding an input that is already in use swaps the two: giving H to the hop's slot 0 hands
    // that slot's old key, E, to Hint. So H then hops and E opens the panel. The pad case does the
    // same with slot 1 and Y.
    const Case cases[] = {
        {"H", std::nullopt, key(KeyCode::H), true},
        {"a pad's Y", std::nullopt, InputEvent::Pad(InputEventKind::PadDown, PadButton::Y), true},
        {"a hop on H", std::pair(0, h), key(KeyCode::H), false},
        {"Hint moved to E", std::pair(0, h), key(KeyCode::E), true},
        {"a hop on Y", std::pair(1, y), InputEvent::Pad(InputEventKind::PadDown, PadButton::Y), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from the defaults, so a swap made by one case does not carry over into
        // the next.
        Bindings b = Bindings::Defaults();
        if (c.hopSlot) b.Bind(InputAction::RightForward, c.hopSlot->first, c.hopSlot->second);
        Bindings::SetActive(b);
        Time::SetTimeScale(1);  // the last case's panel stopped the clock
        LoadLevel("lvl2");
        source->Add(0, c.press);
        Frames(1);
        // A copy of the press with only its kind changed, so the same key or button is let go.
        InputEvent release = c.press;
        release.kind =
            c.press.kind == InputEventKind::KeyDown ? InputEventKind::KeyUp : InputEventKind::PadUp;
        source->Add(0, release);
        Frames(40);
        EXPECT_EQ(Shown("QuestionPanel"), c.opens);
        // Both outcomes are checked together: an opened panel must leave the move count at 0, and
        // a hop must count exactly 1.
        EXPECT_EQ(LevelStates::Instance->NumberOfPlayerMoves(), c.opens ? 0 : 1) << "a hop that hopped";
    }
}

TEST_F(PopupKeysTest, TheLosePanelTakesTheFocusKeepsItAgainstEscapeAndRetries) {
    LoadLevel("lvl2");
    Tap(KeyCode::H);  // the keys are in use: an arrow on the hint panel shows the ring
    Tap(KeyCode::DownArrow);
    ASSERT_TRUE(RingShown());
    Tap(KeyCode::Escape);
    EXPECT_FALSE(Shown("QuestionPanel"));
    // The loss is triggered directly, so the test does not depend on how the board is played.
    LevelManager::Instance->LoseLevel();
    Frames(6);
    ASSERT_TRUE(Shown("LosePanel"));
    GameObject* inside = GameObject::Find(Focused());
    ASSERT_NE(inside, nullptr) << "the focus entered the panel when it opened";
    EXPECT_TRUE(inside->transform().IsChildOf(GameObject::Find("LosePanel")->transform())) << Focused();
    // The offer is not required to be there, but when it is shown the keys must be able to reach
    // it.
    if (Shown("LoseAdOfferButton")) {
        EXPECT_TRUE(FocusOn("LoseAdOfferButton")) << "the free restart";
    }
    Tap(KeyCode::Escape);
    EXPECT_TRUE(Shown("LosePanel")) << "a panel with no way back stays";
    ASSERT_TRUE(Press("LoseRestartButton")) << Focused();
    Frames(2);
    // The instance is read afresh after the restart, and the level must be in play again.
    ASSERT_NE(LevelStates::Instance, nullptr);
    EXPECT_EQ(LevelStates::Instance->state, LevelStates::State::Playing);
    EXPECT_FALSE(Shown("LosePanel"));
}

TEST_F(PopupKeysTest, TheEndlessPauseAndResultPanelsByKeys) {
    LoadLevel("infi");
    Tap(KeyCode::Space);  // the run's tap
    Tap(KeyCode::Escape);
    EXPECT_FALSE(Shown("PausePanel")) << "the back key does nothing in an endless run";
    Tap(KeyCode::Menu);
    ASSERT_TRUE(Shown("PausePanel"));
    ASSERT_TRUE(Press("ContinueButton")) << Focused();
    EXPECT_FALSE(Shown("PausePanel"));
    GameObject* cube = GameObject::Find("Player");
    ASSERT_NE(cube, nullptr);
    cube->transform().SetPosition(Vec3(50, -3.9f, 50));  // off the path
    // Waits up to 600 frames for the run to end after the cube is moved, and stops as soon as the
    // panel appears.
    for (int i = 0; i < 600 && !Shown("LostPanel"); ++i) Frames(1);
    ASSERT_TRUE(Shown("LostPanel"));
    Frames(2);
    GameObject* inside = GameObject::Find(Focused());
    ASSERT_NE(inside, nullptr);
    EXPECT_TRUE(inside->transform().IsChildOf(GameObject::Find("LostPanel")->transform())) << Focused();
    ASSERT_TRUE(Press("LostMenuButton")) << Focused();
    EXPECT_TRUE(FramesUntilScene("Start", 10));
}

TEST_F(PopupKeysTest, TheLanguagePickerByKeys) {
    ASSERT_TRUE(engine.LoadSceneNow("LanguageSelect"));
    Frames(3);
    ASSERT_TRUE(Press("GermanButton")) << Focused();
    // The limit is 240 frames, and the wait ends early once the level is active.
    EXPECT_TRUE(FramesUntilScene("lvl1", 60 * 4)) << "the picker goes on to the first level";
    EXPECT_EQ(SaveKeys::kLanguage.Get(), "DE");
}

}  // namespace
}  // namespace marbo::game::test
