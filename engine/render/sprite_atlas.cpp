/*
 * Packs the built-in sprites into a grid of equal cells. Build copies the pixels and Find computes
 * the matching texture coordinates. Both derive a cell from the sprite's place in the name list
 * and pass over sprites by the same test, so layout and test must change together.
 */
#include "engine/render/sprite_atlas.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "engine/render/sprite_library.h"

namespace marbo {
namespace {

constexpr int kCell = 128;  // the built-in pictures' size
constexpr int kBorder = 2;
constexpr int kStride = kCell + 2 * kBorder;
constexpr int kColumns = 4;

const std::vector<std::string>& Names() {
    // Copied on first use, because the library's list is a global of another source file and may
    // not exist yet during static initialisation.
    static const std::vector<std::string> names = SpriteLibrary::BuiltInNames();
    return names;
}

int IndexOf(std::string_view sprite) {
    const auto it = std::find(Names().begin(), Names().end(), sprite);
    return it == Names().end() ? -1 : static_cast<int>(it - Names().begin());
}

int Rows() {
    // Rounds up: 12 names fill 3 rows, 13 would need 4.
    return (static_cast<int>(Names().size()) + kColumns - 1) / kColumns;
}

}  // namespace

std::optional<AtlasRect> BuiltInSpriteAtlas::Find(std::string_view sprite) {
    const int index = IndexOf(sprite);
    if (index < 0) return std::nullopt;
    const Sprite* s = SpriteLibrary::Find(sprite);
    if (!s || !s->builtIn || s->image.width != kCell || s->image.height != kCell) return std::nullopt;
    const float width = kColumns * kStride, height = static_cast<float>(Rows() * kStride);
    // Index 5 is column 1, row 1, so its picture starts at 132 + 2 = 134 both ways.
    const Vec2 corner(static_cast<float>((index % kColumns) * kStride + kBorder),
                      static_cast<float>((index / kColumns) * kStride + kBorder));
    return AtlasRect{{corner.x / width, corner.y / height},
                     {(corner.x + kCell) / width, (corner.y + kCell) / height}};
}

Picture BuiltInSpriteAtlas::Build() {
    Picture atlas;
    atlas.width = kColumns * kStride;
    atlas.height = Rows() * kStride;
    // Cells skipped below stay fully transparent.
    atlas.rgba.assign(static_cast<std::size_t>(atlas.width) * static_cast<std::size_t>(atlas.height) * 4, 0);
    for (std::size_t i = 0; i < Names().size(); ++i) {
        const Sprite* s = SpriteLibrary::Find(Names()[i]);
        if (!s || !s->builtIn || s->image.width != kCell || s->image.height != kCell) continue;
        const int x0 = static_cast<int>(i % kColumns) * kStride,
                  y0 = static_cast<int>(i / kColumns) * kStride;
        for (int y = 0; y < kStride; ++y)
            for (int x = 0; x < kStride; ++x) {
                // Clamping fills the border: x = 0 and 1 read source column 0, x = 130 and 131
                // read column 127.
                const int sx = std::clamp(x - kBorder, 0, kCell - 1),
                          sy = std::clamp(y - kBorder, 0, kCell - 1);
                std::memcpy(&atlas.rgba[(static_cast<std::size_t>(y0 + y) * atlas.width + (x0 + x)) * 4],
                            s->image.Pixel(sx, sy), 4);
            }
    }
    return atlas;
}

}  // namespace marbo
