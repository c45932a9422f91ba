#pragma once
#include <memory>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/type_builder.h"

namespace marbo::game {

/// The level's background track, chosen at random from `audioClips` when the scene starts and played on the
/// audio source of this object. The finish lowers it for a while with LowVolumeForSecend.
///
/// Lowerings may overlap (the cube can enter the finish twice): the volume is remembered only by a lowering
/// that starts while none runs, and is given back when the last running lowering ends, so overlapping calls
/// never leave the music at the lowered level for good.
class BackgroundMusic : public marbo::Component {
    MARBO_COMPONENT(BackgroundMusic)
  public:
    /// Volume while the music is lowered.
    static constexpr float kLoweredVolume = 0.05f;

    /// The tracks to choose from (at least one expected).
    std::vector<std::shared_ptr<const marbo::AudioClip>> audioClips;
    /// The audio source on this object, found at scene start.
    marbo::Handle<marbo::AudioSource> backgroundAudio;

    /// Plays a track chosen uniformly from `audioClips`.
    void SetRandomAudio();
    /// Plays track `index`; an index outside the list logs a warning and changes nothing.
    void SetAudio(int index);
    /// Lowers the music to 0.05 for `secend` seconds of game time.
    void LowVolumeForSecend(float secend);
    /// Lowerings currently running.
    int loweringCount() const { return m_lowerings; }

    void Start() override;
    void OnDisable() override;

    static void Describe(marbo::TypeBuilder<BackgroundMusic>& t) {
        t.Field("audioClips", &BackgroundMusic::audioClips);
        t.Method("SetRandomAudio", &BackgroundMusic::SetRandomAudio)
            .Method("SetAudio", &BackgroundMusic::SetAudio)
            .Method("LowVolumeForSecend", &BackgroundMusic::LowVolumeForSecend);
    }

  private:
    marbo::Coroutine Lower(float secend);

    int m_lowerings = 0;
    float m_rememberedVolume = 1.f;
};

}  // namespace marbo::game
