/*
 * Connects the settings widgets to the engine and to the saved values. Start brings the widgets in
 * line with the current state, and after that each handler puts its choice in force, stores it
 * where it is meant to last, and recolours its row of buttons. Volume and mute live in static
 * members, so they pass from one settings page to the next but are not saved. The static
 * ApplyStored methods need no page and touch no widgets.
 */
#include "game/menus/setting.h"

#include <array>
#include <string_view>

#include "engine/audio/audio.h"
#include "engine/audio/audio_mixer.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/platform/application.h"
#include "engine/text/localization.h"
#include "engine/ui/text.h"
#include "game/menus/motion_rest.h"
#include "game/save/save_keys.h"

namespace marbo::game {

MARBO_DEFINE_TYPE(Setting)

namespace {

// The position in this list is the language button's index, so both must keep the same order.
constexpr std::array<std::string_view, 4> kLanguageCodes = {"EN", "ES", "FR", "DE"};
constexpr std::array<int, 3> kTextPercents = {100, 125, 150};

int TextScaleIndex(int percent) {
    for (size_t i = 0; i < kTextPercents.size(); ++i)
        if (kTextPercents[i] == percent) return static_cast<int>(i);
    // An unknown percentage falls back to the first entry, 100 %, which also keeps the result
    // valid as an index into kTextPercents.
    return 0;
}
const Color kNormal{78 / 255.f, 39 / 255.f, 70 / 255.f, 1};
const Color kMarked{245 / 255.f, 0, 92 / 255.f, 1};

void SetNormalColor(const Handle<Button>& handle, const Color& color) {
    if (Button* button = handle.Get()) button->colors.normalColor = color;
}

// Resets the whole row before marking one button, so at most one stays marked; an index outside
// the row marks none.
void Recolour(const std::vector<Handle<Button>>& buttons, int marked) {
    for (const Handle<Button>& b : buttons) SetNormalColor(b, kNormal);
    if (marked >= 0 && marked < static_cast<int>(buttons.size())) SetNormalColor(buttons[marked], kMarked);
}

}  // namespace

void Setting::Start() {
    ApplyVolume(LastVolume);
    SetSlider(LastVolume);
    // The toggle shows sound on while isMute means sound off, hence the negation.
    if (Toggle* toggle = toggleSound.Get()) toggle->SetIsOnWithoutNotify(!isMute);
    // Stores the value it has just read once more, but also marks the matching quality button.
    SetQuality(SaveKeys::kGameQualityIndex.Get());
    if (Toggle* toggle = toggleReducedMotion.Get())
        toggle->SetIsOnWithoutNotify(GetFlag(SaveKeys::kReducedMotion.key));
    Recolour(textScaleButtons, TextScaleIndex(SaveKeys::kTextScale.Get()));
    MarkStoredLanguage();
}

void Setting::ApplyVolume(float volume) {
    Audio::Mixer().SetFloat(AudioMixer::kMainVolume, volume);
}

void Setting::SetSlider(float volume) {
    // Without notification: the slider's own handler must not see the code's changes as the player's.
    if (Slider* slider = sliderVolume.Get()) slider->SetValueWithoutNotify(volume);
}

void Setting::MuteGame(bool mute) {
    // The argument is the toggle's state: true (sound on) clears isMute and brings back
    // LastVolume, false silences the mixer and leaves LastVolume as it was.
    isMute = !mute;
    const float volume = isMute ? kSilenceDecibels : LastVolume;
    ApplyVolume(volume);
    SetSlider(volume);
}

void Setting::SetVolume(float volume) {
    // While muted, a dragged slider springs back to silence, and LastVolume keeps the level to
    // return to.
    if (isMute) {
        SetSlider(kSilenceDecibels);
        return;
    }
    ApplyVolume(volume);
    LastVolume = volume;
}

void Setting::SetQuality(int qualityIndex) {
    QualitySettings::SetQualityLevel(qualityIndex);
    SaveKeys::kGameQualityIndex.Set(qualityIndex);
    Recolour(buttons, qualityIndex);
}

void Setting::ApplyStoredQuality() {
    const int quality = SaveKeys::kGameQualityIndex.Get();
    QualitySettings::SetQualityLevel(quality);
    SaveKeys::kGameQualityIndex.Set(quality);
}

void Setting::SetReducedMotion(bool on) {
    SetFlag(SaveKeys::kReducedMotion.key, on);
    for (MotionRest* rest : GameObject::FindObjectsOfType<MotionRest>(true)) rest->Refresh();
}

void Setting::SetTextScale(int index) {
    // Checked before anything is stored, since the index is used to read kTextPercents.
    if (index < 0 || index >= static_cast<int>(kTextPercents.size())) return;
    SaveKeys::kTextScale.Set(kTextPercents[size_t(index)]);
    ApplyStoredTextScale();
    Recolour(textScaleButtons, index);
}

void Setting::ApplyStoredTextScale() {
    // A stored 125 gives index 1 and scale 1.25; a stored 110 is not in the list and gives 1.0.
    Text::textScale =
        static_cast<float>(kTextPercents[size_t(TextScaleIndex(SaveKeys::kTextScale.Get()))]) / 100.f;
}

void Setting::SetLanguage(int selectedButtonIndex) {
    if (selectedButtonIndex >= 0 && selectedButtonIndex < static_cast<int>(kLanguageCodes.size())) {
        const std::string_view code = kLanguageCodes[selectedButtonIndex];
        Localization::SetCurrentLanguage(code);
        SaveKeys::kLanguage.Set(code);
    }
    Recolour(LangButtons, selectedButtonIndex);
}

void Setting::MarkStoredLanguage() {
    const std::string stored = SaveKeys::kLanguage.Get();
    // Just adds the mark and resets no other button, so it relies on the row still having its
    // normal colours.
    for (size_t i = 0; i < kLanguageCodes.size(); ++i)
        if (stored == kLanguageCodes[i] && i < LangButtons.size()) SetNormalColor(LangButtons[i], kMarked);
}

}  // namespace marbo::game
