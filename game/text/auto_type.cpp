#include "game/text/auto_type.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/text/utf8.h"

namespace marbo::game {

MARBO_DEFINE_TYPE(AutoType)

void AutoType::Start() {
    onTextStarted.Invoke();
    if (Text* text = thisTextObject.Get()) {
        fullText = text->text;
        text->text.clear();
    }
    StartCoroutine(StartAfterDelay());
}

Coroutine AutoType::StartAfterDelay() {
    co_await WaitForSeconds{PlayAfter};
    onTextStarted.Invoke();
    StartCoroutine(TypeText());
    PlayTalkSound();
}

Coroutine AutoType::TypeText() {
    const std::string full = fullText;
    for (const Utf8CodePoint& c : DecodeUtf8(full)) {
        if (Text* text = thisTextObject.Get()) text->text += full.substr(c.offset, c.length);
        co_await WaitForSeconds{typeSpeed};
    }
    onTextComplete.Invoke();
}

void AutoType::PlayTalkSound() {
    if (!talkSounds) return;
    AudioSource* source = audioSource.Get();
    if (SoundNumber < 0 || static_cast<size_t>(SoundNumber) >= talkSounds->talkSounds.size()) {
        Log::Warning("AutoType: no talk sound " + std::to_string(SoundNumber) + " in " + talkSounds->name);
        return;
    }
    if (!source) return;
    source->SetClip(talkSounds->talkSounds[static_cast<size_t>(SoundNumber)]);
    source->Play();
}

}  // namespace marbo::game
