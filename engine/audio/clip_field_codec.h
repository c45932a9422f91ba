#pragma once
#include <memory>
#include <string>

#include "engine/audio/audio.h"
#include "engine/audio/audio_clip.h"
#include "engine/core/field_codec.h"

namespace marbo {

/// A clip field in scene data is the clip's name in the sound folder ("jump", "music1"), or null for none.
/// Clips are shared (a playing sound keeps its clip alive), so fields hold them by shared pointer.
template <>
struct FieldCodec<std::shared_ptr<const AudioClip>> {
    static std::string Read(std::shared_ptr<const AudioClip>& m, const nlohmann::json& v, RefResolver&) {
        if (v.is_null()) {
            m = nullptr;
            return {};
        }
        if (!v.is_string()) return JsonTypeError("a clip name", v);
        ClipResult r = Audio::Clips().Load(v.get<std::string>());
        if (!r.ok()) return r.error;
        m = std::move(r.clip);
        return {};
    }
    static void Remap(std::shared_ptr<const AudioClip>&, const IdRemap&) {}
    static nlohmann::json Write(const std::shared_ptr<const AudioClip>& m) {
        return m ? nlohmann::json(m->name) : nlohmann::json();
    }
};

}  // namespace marbo
