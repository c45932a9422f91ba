/*
 * Works out a sprite's world size and supplies the material that sprite renderers fall back on.
 */
#include "engine/render/sprite_renderer.h"

#include "engine/render/sprite_library.h"

namespace marbo {

MARBO_DEFINE_TYPE(SpriteRenderer)

Vec2 SpriteRenderer::size() const {
    const Sprite* s = sprite.empty() ? nullptr : SpriteLibrary::Find(sprite);
    if (!s || s->image.empty()) return {1, 1};
    // 256 × 128 pixels at 100 per unit give 2.56 × 1.28.
    return {static_cast<float>(s->image.width) / s->pixelsPerUnit,
            static_cast<float>(s->image.height) / s->pixelsPerUnit};
}

const std::shared_ptr<Material>& SpriteRenderer::DefaultMaterial() const {
    // One instance serves all sprite renderers, so changing it affects each one that uses it.
    static const std::shared_ptr<Material> m = [] {
        auto mat = Material::Create("Sprites-Default");
        mat->shader = MaterialShader::Unlit;
        mat->blend = MaterialBlend::Transparent;
        return mat;
    }();
    return m;
}

}  // namespace marbo
