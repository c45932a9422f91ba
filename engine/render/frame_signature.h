#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/core/math.h"

namespace marbo {

struct FrameLists;
struct QuadRun;
struct QuadVertex;

/// A 64-bit fingerprint of what a frame drew, to tell a picture that changed from one that did not: two
/// frames with equal signatures drew the same meshes, quads and particles in the same places and colours.
class FrameSignature {
  public:
    void Add(const void* bytes, std::size_t size);
    void Add(const Mat4& m) { Add(&m, sizeof m); }
    /// One camera's view and everything it drew.
    void Add(const FrameLists& lists, const Mat4& viewProjection);
    /// A stream of blended vertices (the UI's, in pixels).
    void Add(const std::vector<QuadVertex>& quads);
    /// What each run of those vertices samples.
    void Add(const std::vector<QuadRun>& runs);
    std::uint64_t value() const { return m_hash; }

  private:
    std::uint64_t m_hash = 0xcbf29ce484222325ull;
};

}  // namespace marbo
