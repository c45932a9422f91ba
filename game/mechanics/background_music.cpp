/*
 * Plays a random track on this object's audio source and can turn it down for a while. Each
 * lowering is a coroutine counted in m_lowerings, and that count decides who saves the volume and
 * who restores it. OnDisable takes over the restoring when deactivation cuts the coroutines off.
 */
#include "game/mechanics/background_music.h"

#include <string>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"

namespace marbo::game {

MARBO_DEFINE_TYPE(BackgroundMusic)

void BackgroundMusic::Start() {
    backgroundAudio = GetComponent<AudioSource>();
    SetRandomAudio();
}

void BackgroundMusic::OnDisable() {
    // Deactivating the object ends the lowering sequences before they can give the volume back; switching
    // only this component off leaves them running.
    if (m_lowerings == 0 || gameObject().activeInHierarchy()) return;
    // The stopped sequences never reach their own decrement; a count left above 0 would keep the
    // next lowering from saving the volume.
    m_lowerings = 0;
    if (AudioSource* source = backgroundAudio.Get()) source->SetVolume(m_rememberedVolume);
}

void BackgroundMusic::SetRandomAudio() {
    if (audioClips.empty()) {
        Log::Warning("BackgroundMusic: no tracks to choose from");
        return;
    }
    SetAudio(Random::Range(0, static_cast<int>(audioClips.size())));
}

void BackgroundMusic::SetAudio(int index) {
    if (index < 0 || index >= static_cast<int>(audioClips.size())) {
        Log::Warning("BackgroundMusic: no track " + std::to_string(index));
        return;
    }
    AudioSource* source = backgroundAudio.Get();
    if (!source) return;
    source->SetClip(audioClips[static_cast<size_t>(index)]);
    source->Play();
}

void BackgroundMusic::LowVolumeForSecend(float secend) {
    if (!backgroundAudio) return;
    StartCoroutine(Lower(secend));
}

Coroutine BackgroundMusic::Lower(float secend) {
    if (AudioSource* source = backgroundAudio.Get()) {
        // Read before the drop, and not by an overlapping call, which would save 0.05 as the
        // normal volume.
        if (m_lowerings == 0) m_rememberedVolume = source->volume();
        source->SetVolume(kLoweredVolume);
    }
    ++m_lowerings;
    co_await WaitForSeconds{secend};
    // Two 3 s lowerings begun at 0 s and 2 s: at 3 s the count falls to 1 and the music stays low,
    // at 5 s it reaches 0 and the volume returns.
    if (--m_lowerings > 0) co_return;
    if (AudioSource* source = backgroundAudio.Get()) source->SetVolume(m_rememberedVolume);
}

}  // namespace marbo::game
