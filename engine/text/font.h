#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

struct FT_FaceRec_;

namespace marbo {

class FreeTypeLibrary;
class Font;

/// Vertical metrics of a font at one pixel size, in pixels, y up from the baseline.
struct FontMetrics {
    float ascender = 0.0f;    ///< top of the tallest glyphs above the baseline (positive)
    float descender = 0.0f;   ///< bottom of the lowest glyphs relative to the baseline (negative)
    float lineHeight = 0.0f;  ///< distance between two baselines
};

/// The outcome of loading a font file: a font, or an empty pointer and the reason.
struct FontLoadResult {
    std::shared_ptr<Font> font;
    std::string error;
};

/// A TrueType/OpenType face opened with FreeType. Shared between the shaper, the layout and the atlas;
/// the face's current pixel size is process state, so every user sets the size it needs before use
/// (all text work runs on the main thread).
class Font {
  public:
    /// Opens the first face of a font file and selects its Unicode character map.
    static FontLoadResult Load(const std::filesystem::path& path);

    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    /// A process-unique number, stable for the font's life; caches key glyphs by it, not by address.
    std::uint32_t Id() const { return m_id; }
    const std::filesystem::path& Path() const { return m_path; }
    /// The family name stored in the file, e.g. "DejaVu Sans".
    std::string FamilyName() const;

    /// Glyph index of a Unicode code point in this face; 0 when the face has no glyph for it.
    std::uint32_t GlyphIndex(char32_t codePoint) const;
    bool HasGlyph(char32_t codePoint) const { return GlyphIndex(codePoint) != 0; }

    /// Sets the face's size in pixels (em height); cheap when the size is already set.
    void SetPixelSize(int pixelSize);
    /// Vertical metrics at a pixel size (sets that size).
    FontMetrics Metrics(int pixelSize);

    /// The FreeType face, owned by this font.
    FT_FaceRec_* Face() const { return m_face; }

  private:
    Font(std::shared_ptr<FreeTypeLibrary> library, FT_FaceRec_* face, std::filesystem::path path);

    std::shared_ptr<FreeTypeLibrary> m_library;
    FT_FaceRec_* m_face = nullptr;
    std::filesystem::path m_path;
    std::uint32_t m_id = 0;
    int m_pixelSize = 0;
};

}  // namespace marbo
