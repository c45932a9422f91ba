#pragma once
#include <string>

#include "engine/render/renderer_component.h"

namespace marbo {

/// Draws a sprite as a flat picture in its object's x-y plane, centred on the object, seen from both
/// sides; its size is the picture's pixels over the sprite's pixels per unit, times the object's scale.
/// The picture is tinted by `color` and the material's main colour; the material's emission is added.
class SpriteRenderer : public RendererComponent {
    MARBO_COMPONENT(SpriteRenderer)
  public:
    /// A name in the SpriteLibrary; empty draws a plain 1 × 1 square.
    std::string sprite;
    Color color{1, 1, 1, 1};
    bool flipX = false;
    bool flipY = false;

    /// World size of the picture before the object's scale.
    Vec2 size() const;

    static void Describe(TypeBuilder<SpriteRenderer>& t) {
        t.Field("sprite", &SpriteRenderer::sprite)
            .Field("color", &SpriteRenderer::color)
            .Field("flipX", &SpriteRenderer::flipX)
            .Field("flipY", &SpriteRenderer::flipY);
        DescribeRenderer(t);
    }

  protected:
    const std::shared_ptr<Material>& DefaultMaterial() const override;
};

}  // namespace marbo
