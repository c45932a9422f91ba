#pragma once
#include <cstdint>
#include <string>
#include <unordered_map>

#include "engine/text/text_layout.h"
#include "engine/ui/ui_text_renderer.h"

namespace marbo {

class TextMesh;

/// Laid-out world texts, kept between frames and laid out again only when a text mesh's words, font,
/// size or anchor change. Owns the glyph atlas the world texts draw from. CPU only.
class TextMeshLayouts {
  public:
    struct Laid {
        const TextLayoutResult* layout = nullptr;
        /// World units (before the object's scale) per layout pixel.
        float unitsPerPixel = 0.f;
    };
    /// The layout of a text mesh; an empty layout when its font cannot be loaded or it has no text.
    Laid Get(const TextMesh& mesh);
    const GlyphAtlas& atlas() { return m_text.atlas(); }
    /// Drops the layouts of text meshes not asked for since the last call.
    void Sweep();
    std::size_t size() const { return m_entries.size(); }

    /// Pixel size glyphs are rasterised at for a font size (bigger for small sizes so text stays sharp).
    static int RasterSize(int fontSize);

  private:
    struct Entry {
        std::string text, font;
        int rasterSize = 0;
        int anchor = 0;
        float lineSpacing = 1.f;
        TextLayoutResult layout;
        bool used = false;
    };
    UiTextRenderer m_text;
    std::unordered_map<std::uint64_t, Entry> m_entries;
};

}  // namespace marbo
