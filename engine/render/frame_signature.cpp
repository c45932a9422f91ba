/*
 * Folds the data of a frame's lists into one running 64-bit hash, so the result depends on the
 * order of the Add calls. The typed overloads split their data into blocks and pass them to the
 * byte overload, which does the mixing.
 */
#include "engine/render/frame_signature.h"

#include <cstring>

#include "engine/render/frame_lists.h"

namespace marbo {

void FrameSignature::Add(const void* bytes, std::size_t size) {
    // FNV-1a over 64-bit words (the tail byte by byte): quick enough to run over every instance each frame.
    const auto* p = static_cast<const unsigned char*>(bytes);
    constexpr std::uint64_t kPrime = 0x100000001b3ull;
    std::size_t i = 0;
    for (; i + 8 <= size; i += 8) {
        std::uint64_t word;
        // memcpy reads a word from any address, aligned or not.
        std::memcpy(&word, p + i, 8);
        m_hash = (m_hash ^ word) * kPrime;
    }
    for (; i < size; ++i) m_hash = (m_hash ^ p[i]) * kPrime;
    // Mixing in the length makes the borders between neighbouring blocks count, and gives an empty
    // block a step of its own.
    m_hash = (m_hash ^ size) * kPrime;
}

void FrameSignature::Add(const std::vector<QuadVertex>& quads) {
    // The vertex holds floats only, so its bytes have no padding to read.
    if (!quads.empty())
        Add(quads.data(), quads.size() * sizeof(QuadVertex));
    else
        Add(nullptr, 0);
}

void FrameSignature::Add(const std::vector<QuadRun>& runs) {
    for (const QuadRun& r : runs) {
        Add(r.sprite.data(), r.sprite.size());
        // Widening each field to 64 bits leaves no padding in the array. The atlas counts by its
        // address.
        const std::uint64_t fields[] = {reinterpret_cast<std::uintptr_t>(r.atlas), std::uint64_t(r.page),
                                        std::uint64_t(r.additive), r.first, std::uint64_t(r.count)};
        Add(fields, sizeof fields);
    }
}

void FrameSignature::Add(const FrameLists& lists, const Mat4& viewProjection) {
    Add(viewProjection);
    // Hashed field by field, so any padding inside GpuInstance stays out.
    for (const GpuInstance& g : lists.instances) {
        Add(&g.model, sizeof g.model);
        Add(&g.color, sizeof g.color);
        Add(&g.emission, sizeof g.emission);
        Add(g.lights.data(), g.lights.size());
    }
    Add(&lists.lights.ambient, sizeof lists.lights.ambient);
    Add(&lists.lights.sunColor, sizeof lists.lights.sunColor);
    // The whole arrays go in, including the slots beyond pointCount.
    Add(lists.lights.positions.data(), sizeof lists.lights.positions);
    Add(lists.lights.colors.data(), sizeof lists.lights.colors);
    Add(lists.quads);
    Add(lists.quadRuns);
    if (!lists.particles.empty())
        Add(lists.particles.data(), lists.particles.size() * sizeof(GpuParticle));
    else
        Add(nullptr, 0);
}

}  // namespace marbo
