#pragma once
#include <optional>
#include <string_view>

#include "engine/core/math.h"
#include "engine/render/picture.h"

namespace marbo {

/// Where a sprite lies in an atlas: texture coordinates of its bottom-left and top-right corners.
struct AtlasRect {
    Vec2 min{0, 0};
    Vec2 max{1, 1};
    /// A sprite's own coordinates (0..1 over the picture) in the atlas.
    Vec2 Map(Vec2 uv) const { return min + (max - min) * uv; }
};

/// The built-in sprites side by side in one picture, so quads showing any of them share a texture and a
/// draw call with each other and with text. Each cell repeats its sprite's edge pixels around it, so
/// filtering at a sprite's border reads what clamping its own texture would.
class BuiltInSpriteAtlas {
  public:
    /// The texture name runs of atlas quads carry (short enough to be copied without allocating); the
    /// texture cache makes it from Build().
    static constexpr std::string_view kName = "#sprites";
    /// The rectangle of a built-in sprite; nullopt for any other (including a built-in name whose picture
    /// was replaced at run time).
    static std::optional<AtlasRect> Find(std::string_view sprite);
    /// The atlas picture, drawn from the sprite library's built-in pictures.
    static Picture Build();
};

}  // namespace marbo
