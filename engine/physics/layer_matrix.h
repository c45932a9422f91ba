#pragma once
#include <array>
#include <cstdint>

namespace marbo::physics_detail {

/// Which of the 32 layers collide with which; symmetric, every pair collides at first.
class LayerMatrix {
  public:
    static constexpr int kLayers = 32;

    LayerMatrix() { m_rows.fill(~0u); }
    void SetIgnored(int a, int b, bool ignore) {
        if (ignore) {
            m_rows[a] &= ~Bit(b);
            m_rows[b] &= ~Bit(a);
        } else {
            m_rows[a] |= Bit(b);
            m_rows[b] |= Bit(a);
        }
    }
    bool Ignored(int a, int b) const { return (m_rows[a] & Bit(b)) == 0; }
    /// The layers `layer` collides with, one bit per layer.
    uint32_t Row(int layer) const { return m_rows[layer]; }
    static bool Valid(int layer) { return layer >= 0 && layer < kLayers; }

  private:
    static uint32_t Bit(int layer) { return 1u << static_cast<unsigned>(layer); }
    std::array<uint32_t, kLayers> m_rows;
};

}  // namespace marbo::physics_detail
