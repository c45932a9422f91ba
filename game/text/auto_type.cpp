#include "game/text/auto_type.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/text/utf8.h"
#include "engine/time/time.h"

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
    // Letter k is due k * typeSpeed seconds after typing starts and the text is complete at n * typeSpeed.
    // A frame may be longer than typeSpeed, so each frame adds every letter that is due by then.
    const std::string full = fullText;
    const std::vector<Utf8CodePoint> letters = DecodeUtf8(full);
    const double start = Time::timeAsDouble();
    const double step = std::max(0.f, typeSpeed);
    size_t shown = 0;
    for (;;) {
        const double elapsed = Time::timeAsDouble() - start + 1e-6;
        while (shown < letters.size() && static_cast<double>(shown) * step <= elapsed) {
            if (Text* text = thisTextObject.Get())
                text->text += full.substr(letters[shown].offset, letters[shown].length);
            ++shown;
        }
        if (shown == letters.size() && static_cast<double>(letters.size()) * step <= elapsed) break;
        co_await NextFrame{};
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
