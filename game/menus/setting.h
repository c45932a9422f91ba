#pragma once
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/type_builder.h"
#include "engine/ui/button.h"
#include "engine/ui/slider.h"
#include "engine/ui/toggle.h"

namespace marbo::game {

/// The settings page: master volume and mute (kept for the process only), graphics quality, reduced motion
/// and display language (saved). The slider works in decibels, -80 being silence.
class Setting : public marbo::Component {
    MARBO_COMPONENT(Setting)
  public:
    marbo::Handle<marbo::Slider> sliderVolume;
    /// On means sound on.
    marbo::Handle<marbo::Toggle> toggleSound;
    /// Quality buttons; a button's index is the quality level it selects.
    std::vector<marbo::Handle<marbo::Button>> buttons;
    /// On means reduced motion (saved).
    marbo::Handle<marbo::Toggle> toggleReducedMotion;
    /// Text size buttons: 100 %, 125 %, 150 %.
    std::vector<marbo::Handle<marbo::Button>> textScaleButtons;
    /// Language buttons: English, Spanish, French, German.
    std::vector<marbo::Handle<marbo::Button>> LangButtons;

    /// Sound switched off; shared by every settings page for the life of the process.
    static inline bool isMute = false;
    /// The last unmuted slider volume in decibels.
    static inline float LastVolume = 0.f;

    /// The toggle's handler: `mute` is the toggle's new state, true meaning sound on.
    void MuteGame(bool mute);
    /// The slider's handler.
    void SetVolume(float volume);
    void SetQuality(int qualityIndex);
    /// Puts the stored graphics quality (3 when none is stored yet, which is then stored) in force. The
    /// menu does so when its scene starts, whether or not the settings page is ever opened, and the app
    /// when it starts, whatever its first scene.
    static void ApplyStoredQuality();
    /// Saves the reduced-motion choice and puts it in force on the menu's animated objects at once.
    void SetReducedMotion(bool on);
    /// 0..2: text at 100 %, 125 % or 150 % (saved, in force on every canvas at once); other indices change
    /// nothing.
    void SetTextScale(int index);
    /// Puts the stored text scale in force (a stored value that is not one of the three counts as 100 %).
    static void ApplyStoredTextScale();
    /// 0..3: English, Spanish, French, German; other indices switch nothing.
    void SetLanguage(int selectedButtonIndex);

    void Start() override;

    static void Describe(marbo::TypeBuilder<Setting>& t) {
        t.Field("sliderVolume", &Setting::sliderVolume)
            .Field("toggleSound", &Setting::toggleSound)
            .Field("buttons", &Setting::buttons)
            .Field("toggleReducedMotion", &Setting::toggleReducedMotion)
            .Field("textScaleButtons", &Setting::textScaleButtons)
            .Field("LangButtons", &Setting::LangButtons);
        t.Method("MuteGame", &Setting::MuteGame)
            .Method("SetVolume", &Setting::SetVolume)
            .Method("SetQuality", &Setting::SetQuality)
            .Method("SetReducedMotion", &Setting::SetReducedMotion)
            .Method("SetTextScale", &Setting::SetTextScale)
            .Method("SetLanguage", &Setting::SetLanguage);
    }

  private:
    void ApplyVolume(float volume);
    void SetSlider(float volume);
    void MarkStoredLanguage();
};

}  // namespace marbo::game
