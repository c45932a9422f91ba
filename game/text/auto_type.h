#pragma once
#include <string>

#include "engine/audio/audio_source.h"
#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/handle.h"
#include "engine/core/type_builder.h"
#include "engine/ui/text.h"
#include "game/text/talk_source.h"

namespace marbo::game {

/// Types a text out letter by letter: at scene start it takes the words its text element holds (already in
/// the current language), empties it, and `PlayAfter` seconds later adds one character every `typeSpeed`
/// seconds of game time, with one talk sound when typing begins. A "character" is a whole code point, so
/// Persian and accented letters are never split.
class AutoType : public marbo::Component {
    MARBO_COMPONENT(AutoType)
  public:
    float PlayAfter = 0.f;
    marbo::Handle<marbo::Text> thisTextObject;
    /// The complete text, taken from `thisTextObject` at scene start.
    std::string fullText;
    marbo::Handle<marbo::AudioSource> audioSource;
    /// May be empty: typing is then silent.
    const TalkSource* talkSounds = nullptr;
    int SoundNumber = 0;
    float typeSpeed = 0.08f;
    /// Fired at scene start and again when typing begins.
    marbo::Event onTextStarted;
    marbo::Event onTextComplete;

    void Start() override;

    static void Describe(marbo::TypeBuilder<AutoType>& t) {
        t.Field("PlayAfter", &AutoType::PlayAfter)
            .Field("thisTextObject", &AutoType::thisTextObject)
            .Field("audioSource", &AutoType::audioSource)
            .Field("talkSounds", &AutoType::talkSounds)
            .Field("SoundNumber", &AutoType::SoundNumber)
            .Field("typeSpeed", &AutoType::typeSpeed)
            .Field("onTextStarted", &AutoType::onTextStarted)
            .Field("onTextComplete", &AutoType::onTextComplete);
    }

  private:
    marbo::Coroutine StartAfterDelay();
    marbo::Coroutine TypeText();
    void PlayTalkSound();
};

}  // namespace marbo::game
