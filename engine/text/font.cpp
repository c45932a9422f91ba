/*
 * Opens font files with FreeType and wraps each usable face in a Font that owns it. Load rejects a
 * face unless it is scalable and has a Unicode map, so the other methods can rely on both. Metrics
 * goes through SetPixelSize, which remembers the last size to avoid repeated FreeType calls.
 */
#include "engine/text/font.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <atomic>
#include <system_error>

namespace marbo {

/// Owns the FreeType library handle; every font keeps it alive, so it outlives the last face.
class FreeTypeLibrary {
  public:
    FT_Library handle = nullptr;
    FT_Error initError = 0;

    // A constructor has no return value, so the error is stored for Load to test.
    FreeTypeLibrary() { initError = FT_Init_FreeType(&handle); }
    ~FreeTypeLibrary() {
        if (handle) FT_Done_FreeType(handle);
    }

    static std::shared_ptr<FreeTypeLibrary> Shared() {
        // A weak pointer lets the library close with its last font; a later load starts a new one.
        // After a failed start nothing holds the library, so the next load tries again.
        static std::weak_ptr<FreeTypeLibrary> current;
        std::shared_ptr<FreeTypeLibrary> library = current.lock();
        if (!library) {
            library = std::make_shared<FreeTypeLibrary>();
            current = library;
        }
        return library;
    }
};

namespace {

// Numbers are not handed back when a font dies, so until the counter wraps a cache cannot confuse
// a new font with an old one.
std::atomic<std::uint32_t> g_nextFontId{1};

std::string FreeTypeErrorText(FT_Error error) {
    if (error == FT_Err_Unknown_File_Format) return "not a font file FreeType can read";
    if (error == FT_Err_Cannot_Open_Resource) return "cannot open the file";
    // FreeType can be built without error texts, in which case this is null and the number is
    // reported.
    if (const char* text = FT_Error_String(error)) return text;
    return "FreeType error " + std::to_string(error);
}

}  // namespace

FontLoadResult Font::Load(const std::filesystem::path& path) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec))
        return {nullptr, "font file not found: " + path.string()};

    std::shared_ptr<FreeTypeLibrary> library = FreeTypeLibrary::Shared();
    if (library->initError != 0)
        return {nullptr, "FreeType failed to start: " + FreeTypeErrorText(library->initError)};

    FT_Face face = nullptr;
    if (FT_Error error = FT_New_Face(library->handle, path.c_str(), 0, &face))
        return {nullptr, path.string() + ": " + FreeTypeErrorText(error)};
    // No Font owns the face yet, so each failure from here on must release it by hand.
    if (!FT_IS_SCALABLE(face)) {
        FT_Done_Face(face);
        return {nullptr, path.string() + ": not a scalable font"};
    }
    if (FT_Select_Charmap(face, FT_ENCODING_UNICODE) != 0) {
        FT_Done_Face(face);
        return {nullptr, path.string() + ": the font has no Unicode character map"};
    }
    return {std::shared_ptr<Font>(new Font(std::move(library), face, path)), ""};
}

Font::Font(std::shared_ptr<FreeTypeLibrary> library, FT_FaceRec_* face, std::filesystem::path path)
    : m_library(std::move(library)), m_face(face), m_path(std::move(path)), m_id(g_nextFontId++) {}

Font::~Font() {
    // This body runs before the members are destroyed, so the library is still open when the face
    // closes.
    FT_Done_Face(m_face);
}

std::string Font::FamilyName() const {
    return m_face->family_name ? m_face->family_name : "";
}

std::uint32_t Font::GlyphIndex(char32_t codePoint) const {
    return FT_Get_Char_Index(m_face, codePoint);
}

void Font::SetPixelSize(int pixelSize) {
    if (pixelSize < 1) pixelSize = 1;
    // m_pixelSize starts at 0 and requests are raised to at least 1, so the first call reaches
    // FreeType. Resizing through Face() directly would leave this remembered value stale.
    if (pixelSize == m_pixelSize) return;
    FT_Set_Pixel_Sizes(m_face, 0, static_cast<FT_UInt>(pixelSize));
    m_pixelSize = pixelSize;
}

FontMetrics Font::Metrics(int pixelSize) {
    SetPixelSize(pixelSize);
    // FreeType gives these in 1/64 pixel: an ascender of 1216 is 19 pixels.
    const FT_Size_Metrics& m = m_face->size->metrics;
    return {static_cast<float>(m.ascender) / 64.0f, static_cast<float>(m.descender) / 64.0f,
            static_cast<float>(m.height) / 64.0f};
}

}  // namespace marbo
