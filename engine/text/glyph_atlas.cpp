/*
 * Caches rendered glyphs and packs their pixels into square pages. On a miss, Get renders through
 * the font's face, Allocate reserves a rectangle, and the rows are copied in before the entry is
 * stored. Entries are held by pointer, so growth of the map does not move them. Nothing is
 * evicted: glyphs and pages stay until the atlas is destroyed.
 */
#include "engine/text/glyph_atlas.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <cstdlib>
#include <cstring>
#include <functional>

namespace marbo {
namespace {

// One empty column and row around each glyph, so bilinear sampling never picks up a neighbour.
constexpr int kPadding = 1;

}  // namespace

// The glyph id sits in the low bits, the size from bit 24 and the font id from bit 40. Values wide
// enough to overlap only cause collisions, since the map still compares full keys.
std::size_t GlyphAtlas::KeyHash::operator()(const Key& k) const {
    std::uint64_t packed = (static_cast<std::uint64_t>(k.fontId) << 40) ^
                           (static_cast<std::uint64_t>(k.pixelSize) << 24) ^ k.glyphId;
    return std::hash<std::uint64_t>{}(packed);
}

GlyphAtlas::GlyphAtlas(int pageSize) : m_pageSize(pageSize > 0 ? pageSize : kDefaultPageSize) {}

bool GlyphAtlas::Allocate(int width, int height, int& page, int& x, int& y) {
    const int w = width + kPadding;
    const int h = height + kPadding;
    // Each glyph needs padding on both sides, so a 1024 page takes at most 1022 pixels each way.
    // Testing this first ensures that a new page is opened only for a glyph that fits it.
    if (w + kPadding > m_pageSize || h + kPadding > m_pageSize) return false;

    // The next shelf starts below the tallest glyph of this one. At m_shelfX 1000 a 30-pixel glyph
    // needs 1000 + 31 + 1 = 1032 columns, too many for 1024, so it moves down.
    if (m_pages.empty() || m_shelfX + w + kPadding > m_pageSize) {
        m_shelfY += m_shelfHeight;
        m_shelfX = 0;
        m_shelfHeight = 0;
    }
    // Height is tested after the shelf change, as the new shelf may start too low. Only the last
    // page is filled; space left on earlier ones is not revisited.
    if (m_pages.empty() || m_shelfY + h + kPadding > m_pageSize) {
        m_pages.push_back(
            AtlasPage{std::vector<std::uint8_t>(static_cast<std::size_t>(m_pageSize) * m_pageSize, 0), 0});
        m_shelfX = 0;
        m_shelfY = 0;
        m_shelfHeight = 0;
    }
    page = PageCount() - 1;
    // The cursor points at the padding, not the glyph. A first glyph 10 wide covers columns 1 to
    // 10 and moves the cursor to 11, so the next starts at 12 and column 11 stays empty.
    x = m_shelfX + kPadding;
    y = m_shelfY + kPadding;
    m_shelfX += w;
    if (h > m_shelfHeight) m_shelfHeight = h;
    return true;
}

const AtlasGlyph* GlyphAtlas::Get(Font& font, std::uint32_t glyphId, int pixelSize) {
    const Key key{font.Id(), glyphId, pixelSize};
    if (auto it = m_glyphs.find(key); it != m_glyphs.end()) return it->second.get();

    // A glyph that cannot be placed is remembered as missing, so it is not rasterised every frame.
    auto& slotInCache = m_glyphs[key];
    // The face is shared between sizes, so its size must be set before each render.
    font.SetPixelSize(pixelSize);
    FT_Face face = font.Face();
    ++m_rasterCount;
    if (FT_Load_Glyph(face, glyphId, FT_LOAD_RENDER) != 0) return nullptr;
    const FT_GlyphSlot slot = face->glyph;
    const FT_Bitmap& bitmap = slot->bitmap;
    // The copy below relies on one byte per pixel, which the gray mode gives. Bitmaps without rows
    // pass, so spaces can get their empty entry.
    if (bitmap.pixel_mode != FT_PIXEL_MODE_GRAY && bitmap.rows > 0) return nullptr;

    auto glyph = std::make_unique<AtlasGlyph>();
    glyph->width = static_cast<int>(bitmap.width);
    glyph->height = static_cast<int>(bitmap.rows);
    glyph->bearingX = slot->bitmap_left;
    glyph->bearingY = slot->bitmap_top;
    if (glyph->width > 0 && glyph->height > 0) {
        if (!Allocate(glyph->width, glyph->height, glyph->page, glyph->x, glyph->y)) return nullptr;
        AtlasPage& page = m_pages[static_cast<std::size_t>(glyph->page)];
        for (int row = 0; row < glyph->height; ++row) {
            // A negative pitch means FreeType stored the rows bottom first.
            const int sourceRow = bitmap.pitch >= 0 ? row : glyph->height - 1 - row;
            const std::uint8_t* src =
                bitmap.buffer + static_cast<std::ptrdiff_t>(sourceRow) * std::abs(bitmap.pitch);
            std::uint8_t* dst =
                page.pixels.data() + static_cast<std::size_t>(glyph->y + row) * m_pageSize + glyph->x;
            // Source rows may be padded beyond the width, so only the glyph's own bytes are
            // copied.
            std::memcpy(dst, src, static_cast<std::size_t>(glyph->width));
        }
        ++page.version;
        const float size = static_cast<float>(m_pageSize);
        // Coordinates are fractions of the page: x 256 and width 64 on a 1024 page give 0.25 to
        // 0.3125.
        glyph->uvLeft = static_cast<float>(glyph->x) / size;
        glyph->uvRight = static_cast<float>(glyph->x + glyph->width) / size;
        glyph->uvTop = static_cast<float>(glyph->y) / size;
        glyph->uvBottom = static_cast<float>(glyph->y + glyph->height) / size;
    }
    // Reached only on success. The earlier returns leave the null entry in the map, and later
    // requests get that null.
    slotInCache = std::move(glyph);
    return slotInCache.get();
}

}  // namespace marbo
