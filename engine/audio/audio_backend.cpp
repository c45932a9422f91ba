/*
 * Hands out voice ids from one shared atomic counter, starting just above kNoVoice.
 */
#include "engine/audio/audio_backend.h"

#include <atomic>

namespace marbo {

VoiceId AudioBackend::NextVoiceId() {
    static std::atomic<VoiceId> next{1};
    return next.fetch_add(1);
}

}  // namespace marbo
