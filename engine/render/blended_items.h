#pragma once
#include <vector>

#include "engine/render/frame_lists.h"

namespace marbo {

class SpriteRenderer;
class TextMesh;
class TrailRenderer;

/// Sprites, world texts and trails seen by a camera, gathered first and written out in drawing order.
class BlendedItems {
  public:
    BlendedItems(const Camera& camera, TextMeshLayouts& text);
    void Add(const SpriteRenderer& sprite);
    void Add(const TextMesh& text);
    void Add(const TrailRenderer& trail);
    /// Writes triangles and runs sorted by sorting order, then from far to near.
    void Emit(std::vector<QuadVertex>& quads, std::vector<QuadRun>& runs);

  private:
    struct Item {
        int order = 0;
        float distance = 0.f;
        const void* source = nullptr;
        enum class Kind { Sprite, Text, Trail } kind = Kind::Sprite;
    };
    float Distance(const Vec3& world) const;
    void EmitSprite(const SpriteRenderer& s, std::vector<QuadVertex>& quads,
                    std::vector<QuadRun>& runs) const;
    void EmitText(const TextMesh& t, std::vector<QuadVertex>& quads, std::vector<QuadRun>& runs) const;
    void EmitTrail(const TrailRenderer& t, std::vector<QuadVertex>& quads, std::vector<QuadRun>& runs) const;

    const Camera& m_camera;
    TextMeshLayouts& m_text;
    Vec3 m_cameraPosition;
    Vec3 m_cameraForward;
    std::vector<Item> m_items;
};

}  // namespace marbo
