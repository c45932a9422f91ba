#pragma once
#include <memory>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/clip_field_codec.h"
#include "engine/core/asset.h"
#include "engine/core/type_builder.h"

namespace marbo::game {

/// The sounds the cube speaks with; a typed text picks one by index.
class TalkSource : public marbo::Asset {
    MARBO_ASSET(TalkSource)
  public:
    std::vector<std::shared_ptr<const marbo::AudioClip>> talkSounds;
    /// Kept with the set for the scenes; the code plays none of it.
    std::shared_ptr<const marbo::AudioClip> deadSound;

    static void Describe(marbo::TypeBuilder<TalkSource>& t) {
        t.Field("talkSounds", &TalkSource::talkSounds).Field("deadSound", &TalkSource::deadSound);
    }
};

}  // namespace marbo::game
