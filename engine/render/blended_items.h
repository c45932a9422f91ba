#pragma once
#include <vector>

#include "engine/render/frame_lists.h"
#include "engine/render/trail_renderer.h"

namespace marbo {

class SpriteRenderer;
class TextMesh;

/// Sprites, world texts and trails seen by a camera, gathered first and written out in drawing order.
class BlendedItems {
  public:
    struct Item {
        int order = 0;
        float distance = 0.f;
        const void* source = nullptr;
        enum class Kind { Sprite, Text, Trail } kind = Kind::Sprite;
        std::size_t seq = 0;
    };
    /// The lists a frame's items are gathered in, kept by the caller between frames for their capacity.
    struct Storage {
        std::vector<Item> items;
        std::vector<TrailRenderer::Point> trailPoints;
        void Clear() {
            items.clear();
            trailPoints.clear();
        }
    };

    BlendedItems(const Camera& camera, TextMeshLayouts& text, Storage& storage);
    void Add(const SpriteRenderer& sprite);
    void Add(const TextMesh& text);
    void Add(const TrailRenderer& trail);
    /// Writes triangles and runs sorted by sorting order, then from far to near.
    void Emit(std::vector<QuadVertex>& quads, std::vector<QuadRun>& runs);

  private:
    float Distance(const Vec3& world) const;
    void EmitSprite(const SpriteRenderer& s, std::vector<QuadVertex>& quads,
                    std::vector<QuadRun>& runs) const;
    void EmitText(const TextMesh& t, std::vector<QuadVertex>& quads, std::vector<QuadRun>& runs) const;
    void EmitTrail(const TrailRenderer& t, std::vector<QuadVertex>& quads, std::vector<QuadRun>& runs) const;

    const Camera& m_camera;
    TextMeshLayouts& m_text;
    Vec3 m_cameraPosition;
    Vec3 m_cameraForward;
    std::vector<Item>& m_items;
    std::vector<TrailRenderer::Point>& m_trailPoints;
};

}  // namespace marbo
