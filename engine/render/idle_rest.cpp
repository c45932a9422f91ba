/*
 * Counts event-free repeats of a frame's signature; m_seen keeps a first signature of zero from
 * counting as one.
 */
#include "engine/render/idle_rest.h"

namespace marbo {

void IdleRest::Observe(std::uint64_t signature, bool hadEvents) {
    if (hadEvents || !m_seen || signature != m_last)
        m_stillFrames = 0;
    else if (m_stillFrames < kStillFrames)
        ++m_stillFrames;
    m_last = signature;
    m_seen = true;
}

}  // namespace marbo
