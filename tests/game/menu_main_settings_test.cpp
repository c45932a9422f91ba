// The settings page of the shipped menu: mute against the volume slider, the quality applied and stored at
// the first start, language switches and the buttons' marking colours.
#include <algorithm>

#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "game/save/save_keys.h"
#include "tests/game/menu_main_fixture.h"

namespace marbo::game::test {
namespace {

// Channels are written as 0 to 255 and divided down to the 0 to 1 range. The tests compare them
// for equality with the buttons' normal colour, so a change of either colour in the menu has to be
// made here too.
const Color kNormal{78 / 255.f, 39 / 255.f, 70 / 255.f, 1};
const Color kMarked{245 / 255.f, 0, 92 / 255.f, 1};

class MenuSettingsTest : public MainMenuTest {
  protected:
    // Loads the menu anew on each call, so `setting` is looked up again and a pointer kept from an
    // earlier call must not be used.
    void OpenSettings() {
        LoadMenu();
        ASSERT_TRUE(ui::Press("SettingsButton"));
        setting = GameObject::FindObjectOfType<Setting>();
        ASSERT_NE(setting, nullptr);
    }
    float SliderValue() const { return setting->sliderVolume->value(); }
    Setting* setting = nullptr;
};

// Muting puts both mixer and slider at -80 but leaves LastVolume at -20, which is where unmuting
// gets its value from.
TEST_F(MenuSettingsTest, MutedSliderStaysSilentAndUnmutingRestoresTheLastVolume) {
    OpenSettings();
    ASSERT_TRUE(ui::SetSlider("VolumeSlider", -20.f));
    EXPECT_NEAR(MainVolume(), -20.f, 0.01f);
    EXPECT_NEAR(Setting::LastVolume, -20.f, 0.01f);

    ASSERT_TRUE(ui::Press("SoundToggle"));  // sound off
    EXPECT_TRUE(Setting::isMute);
    EXPECT_FLOAT_EQ(MainVolume(), -80.f);
    EXPECT_FLOAT_EQ(SliderValue(), -80.f);

    // LastVolume must take neither the attempted -5 nor the -80 the slider is pushed back to;
    // either would replace the volume to be restored.
    ASSERT_TRUE(ui::SetSlider("VolumeSlider", -5.f));
    EXPECT_FLOAT_EQ(SliderValue(), -80.f) << "a muted slider is pushed back";
    EXPECT_FLOAT_EQ(MainVolume(), -80.f);
    EXPECT_NEAR(Setting::LastVolume, -20.f, 0.01f);

    ASSERT_TRUE(ui::Press("SoundToggle"));  // sound on
    EXPECT_FALSE(Setting::isMute);
    EXPECT_NEAR(MainVolume(), -20.f, 0.01f);
    EXPECT_NEAR(SliderValue(), -20.f, 0.01f);
}

// LastVolume and isMute are static, so they outlive the Setting object that the second
// OpenSettings replaces. They last for the process, not through the store.
TEST_F(MenuSettingsTest, MuteAndVolumeLastForTheProcessAcrossMenuVisits) {
    OpenSettings();
    ASSERT_TRUE(ui::SetSlider("VolumeSlider", -30.f));
    ASSERT_TRUE(ui::Press("SoundToggle"));
    OpenSettings();
    EXPECT_FLOAT_EQ(MainVolume(), Setting::LastVolume) << "scene start applies the last volume";
    EXPECT_FALSE(setting->toggleSound->isOn()) << "the toggle shows the sound still off";
}

TEST_F(MenuSettingsTest, TheStoredQualityHoldsFromTheMenuStartWithoutOpeningTheSettings) {
    struct Case {
        int stored;  // -1: none stored yet (a first start)
        int applied;
    };
    // With nothing stored, level 3 is applied and written back. Stored 0 and 2 are kept, and 0 in
    // particular must not be taken for a missing value.
    for (const Case c : {Case{-1, 3}, Case{0, 0}, Case{2, 2}}) {
        SCOPED_TRACE("stored " + std::to_string(c.stored));
        PlayerPrefs::InstallFreshMemoryStore();
        // A stored quality means an earlier start, so the menu tutorial (which sets level 3) is behind us.
        if (c.stored >= 0) {
            PlayerPrefs::SetInt("GameQualityIndex", c.stored);
            PlayerPrefs::SetInt("IsFirstRunOfGame", 0);
        }
        // Starts from a level other than the expected one, 1 when 3 is expected and 3 when 0 or 2
        // is, so the check passes only if the menu's start really sets it.
        QualitySettings::SetQualityLevel(c.applied == 3 ? 1 : 3);
        LoadMenu();
        EXPECT_EQ(QualitySettings::GetQualityLevel(), c.applied);
        // The default of -1 keeps a missing key from reading as a stored 0.
        EXPECT_EQ(PlayerPrefs::GetInt("GameQualityIndex", -1), c.applied);
    }
}

TEST_F(MenuSettingsTest, ALevelStartedDirectlyRunsAtTheSavedQuality) {
    PlayerPrefs::SetInt("GameQualityIndex", 0);
    // Set to 3 so that the final 0 must come from the saved value. No menu is loaded here, so
    // ApplySavedSettings has to do it alone, and the level must not override it in its first
    // frames.
    QualitySettings::SetQualityLevel(3);
    ApplySavedSettings();  // as the app does before its first scene
    ASSERT_TRUE(engine.LoadSceneNow("lvl2"));
    Frames(3);
    EXPECT_EQ(QualitySettings::GetQualityLevel(), 0);
}

TEST_F(MenuSettingsTest, FirstStartMarksQualityThreeThenButtonsSwitchIt) {
    // Level 3 is the choice for an empty store, so the test means nothing if a quality is already
    // saved. The index in `buttons` is the quality level itself.
    ASSERT_FALSE(PlayerPrefs::HasKey("GameQualityIndex"));
    OpenSettings();
    EXPECT_EQ(QualitySettings::GetQualityLevel(), 3);
    EXPECT_EQ(setting->buttons[3]->colors.normalColor, kMarked);
    EXPECT_EQ(setting->buttons[0]->colors.normalColor, kNormal);

    ASSERT_TRUE(ui::Press("Quality1"));
    EXPECT_EQ(QualitySettings::GetQualityLevel(), 1);
    EXPECT_EQ(PlayerPrefs::GetInt("GameQualityIndex"), 1);
    EXPECT_EQ(setting->buttons[1]->colors.normalColor, kMarked);
    EXPECT_EQ(setting->buttons[3]->colors.normalColor, kNormal);
}

TEST_F(MenuSettingsTest, LanguageButtonsSwitchAndStoreAndOtherIndicesChangeNothing) {
    OpenSettings();
    EXPECT_EQ(setting->LangButtons[0]->colors.normalColor, kMarked) << "no stored language reads as English";
    ASSERT_TRUE(ui::Press("LangFR"));
    EXPECT_EQ(Localization::CurrentLanguage(), "FR");
    EXPECT_EQ(PlayerPrefs::GetString("language"), "FR");
    EXPECT_EQ(setting->LangButtons[2]->colors.normalColor, kMarked);
    EXPECT_EQ(setting->LangButtons[0]->colors.normalColor, kNormal);

    // One below the range and two above it. The language and the stored value stay FR, but the
    // mark is taken off its button, as the loop after this one checks.
    for (int index : {-1, 4, 9}) {
        setting->SetLanguage(index);
        EXPECT_EQ(Localization::CurrentLanguage(), "FR") << index;
        EXPECT_EQ(PlayerPrefs::GetString("language"), "FR") << index;
    }
    for (const auto& b : setting->LangButtons) EXPECT_EQ(b->colors.normalColor, kNormal);
    // The current language is shared by the whole process, so it is put back for the tests that
    // follow.
    Localization::SetCurrentLanguage("EN");
}

// FA is a language the game can run in but has no button on this page, so no mark may fall back to
// another language.
TEST_F(MenuSettingsTest, StoredPersianMarksNoLanguageButton) {
    PlayerPrefs::SetString("language", "FA");
    OpenSettings();
    for (const auto& b : setting->LangButtons) EXPECT_NE(b->colors.normalColor, kMarked);
}

TEST_F(MenuSettingsTest, TheTextSizeButtonsSaveTheScaleAndTheAppStartsWithIt) {
    OpenSettings();
    EXPECT_EQ(setting->textScaleButtons[0]->colors.normalColor, kMarked);
    ASSERT_TRUE(ui::Press("TextScale2"));
    EXPECT_FLOAT_EQ(Text::textScale, 1.5f);
    // The scale is saved as a whole percentage: 1.5 is stored as 150.
    EXPECT_EQ(SaveKeys::kTextScale.Get(), 150);
    EXPECT_EQ(setting->textScaleButtons[2]->colors.normalColor, kMarked);
    EXPECT_EQ(setting->textScaleButtons[0]->colors.normalColor, kNormal);

    // Puts the live value back so that 1.5 can return only by way of the saved 150.
    Text::textScale = 1.f;
    ApplySavedSettings();  // the next start
    EXPECT_FLOAT_EQ(Text::textScale, 1.5f);
    // 130 would mean 1.3, which no button offers. It falls back to 1 and not to the nearest
    // choice; the live scale was 1.5 just before, so the 1 must have been set by the call.
    SaveKeys::kTextScale.Set(130);  // not one of the choices
    ApplySavedSettings();
    EXPECT_FLOAT_EQ(Text::textScale, 1.f);
}

// The menu cube hovers and turns unless reduced motion is on; switched on from the settings it is saved and
// holds the cube still at once, and its drop off the screen is not played out either.
TEST_F(MenuSettingsTest, ReducedMotionHoldsTheMenuCubeStill) {
    // Samples the cube's height 60 times, two frames apart, and returns highest minus lowest: 0
    // means it never moved. The cube is looked up on each call because the scene is reloaded
    // between calls.
    auto cubeSpread = [this] {
        Transform& cube = GameObject::Find("MenuCube")->transform();
        float low = 1e9f, high = -1e9f;
        for (int i = 0; i < 60; ++i) {
            Frames(2);
            low = std::min(low, cube.localPosition.y);
            high = std::max(high, cube.localPosition.y);
        }
        return high - low;
    };
    LoadMenu();
    // Proves that the cube hovers by default; without this the zero spreads below would show
    // nothing.
    EXPECT_GT(cubeSpread(), 0.05f);

    ASSERT_TRUE(ui::Press("SettingsButton"));
    ASSERT_TRUE(ui::Press("MotionToggle"));
    EXPECT_TRUE(GetFlag(SaveKeys::kReducedMotion.key));
    // The settings page holds the cube down, so with reduced motion a single frame must be enough
    // to put it at its lowered height.
    Frames(1);
    EXPECT_FLOAT_EQ(GameObject::Find("MenuCube")->transform().localPosition.y, -4.f) << "dropped at once";
    // Closing the page brings the cube back up. Two frames pass before sampling so that this
    // change of height is not counted as hovering.
    ASSERT_TRUE(ui::Press("SettingBack"));
    Frames(2);
    EXPECT_FLOAT_EQ(cubeSpread(), 0.f);
    // The spread covers height alone, so turning is checked apart, on the child CubeBody.
    EXPECT_NEAR(GameObject::Find("MenuCube")->transform().Find("CubeBody")->localEulerAngles().y, 0.f, 1e-3f);

    LoadMenu();
    EXPECT_FLOAT_EQ(cubeSpread(), 0.f) << "the choice is kept";
    OpenSettings();
    EXPECT_TRUE(setting->toggleReducedMotion->isOn());
}

}  // namespace
}  // namespace marbo::game::test
