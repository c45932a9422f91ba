#pragma once
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/text/font.h"

namespace marbo {

/// Where a rasterised glyph sits in the atlas and how to place it. Pixel rectangles count rows from
/// the top of the page (row 0 is the first row of `AtlasPage::pixels`).
struct AtlasGlyph {
    int page = 0;
    int x = 0;  ///< left column in the page
    int y = 0;  ///< top row in the page
    int width = 0;
    int height = 0;
    int bearingX = 0;  ///< from the pen position to the bitmap's left edge
    int bearingY = 0;  ///< from the baseline up to the bitmap's top edge
    float uvLeft = 0.0f;
    float uvTop = 0.0f;  ///< v of the bitmap's top row; v grows with the row index
    float uvRight = 0.0f;
    float uvBottom = 0.0f;
};

/// One page of 8-bit coverage (0 transparent, 255 fully covered), `size` × `size` bytes, rows top first.
struct AtlasPage {
    std::vector<std::uint8_t> pixels;
    /// Goes up by one whenever a glyph is written to the page; a renderer re-uploads when it differs
    /// from the version it last uploaded.
    std::uint64_t version = 0;
};

/// CPU-side glyph cache: glyphs are rasterised with FreeType on first request and packed into
/// square pages in shelves; a new page opens when the current one is full. Keyed by
/// (font id, glyph id, pixel size). Knows nothing of the GPU.
class GlyphAtlas {
  public:
    static constexpr int kDefaultPageSize = 1024;

    explicit GlyphAtlas(int pageSize = kDefaultPageSize);

    /// The glyph's place in the atlas, rasterising it on first use. Empty glyphs (spaces) get a
    /// zero-size entry. Null when FreeType cannot render the glyph or it is larger than a page (such a
    /// glyph is remembered and not tried again). The pointer stays valid for the atlas's life.
    const AtlasGlyph* Get(Font& font, std::uint32_t glyphId, int pixelSize);

    int PageSize() const { return m_pageSize; }
    int PageCount() const { return static_cast<int>(m_pages.size()); }
    const AtlasPage& Page(int index) const { return m_pages.at(static_cast<std::size_t>(index)); }

    /// Number of glyphs remembered (empty and unplaceable ones included).
    std::size_t GlyphCount() const { return m_glyphs.size(); }
    /// Number of times FreeType rasterised a glyph; a cached request does not raise it.
    std::size_t RasterCount() const { return m_rasterCount; }

  private:
    struct Key {
        std::uint32_t fontId;
        std::uint32_t glyphId;
        int pixelSize;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        std::size_t operator()(const Key& k) const;
    };

    /// Finds room for a w × h bitmap (plus padding); opens a page when needed. False when it can never fit.
    bool Allocate(int width, int height, int& page, int& x, int& y);

    int m_pageSize;
    std::vector<AtlasPage> m_pages;
    int m_shelfX = 0;
    int m_shelfY = 0;
    int m_shelfHeight = 0;
    std::unordered_map<Key, std::unique_ptr<AtlasGlyph>, KeyHash> m_glyphs;
    std::size_t m_rasterCount = 0;
};

}  // namespace marbo
