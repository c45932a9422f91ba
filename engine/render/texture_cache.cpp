/*
 * Uploads pictures to OpenGL when they are first asked for and returns texture names that the
 * cache goes on owning. Glyph pages and library sprites keep the version last uploaded beside the
 * texture, so a lookup uploads again only when the source's version differs. A lookup that finds
 * no picture returns the white texture. Uploading changes what is bound to GL_TEXTURE_2D, so
 * callers have to bind the returned name themselves.
 */
#include "engine/render/texture_cache.h"

#include "engine/render/gl.h"
#include "engine/render/sprite_atlas.h"
#include "engine/render/sprite_library.h"
#include "engine/text/glyph_atlas.h"

namespace marbo {
namespace {

// Leaves the new texture bound, so a caller can go straight on to glTexImage2D. The min filter has
// to be set: OpenGL's default one expects mipmaps, and a texture without them would be incomplete.
unsigned MakeTexture() {
    GLuint t = 0;
    glGenTextures(1, &t);
    glBindTexture(GL_TEXTURE_2D, t);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return t;
}

}  // namespace

TextureCache::TextureCache() {
    m_white = MakeTexture();
    const std::uint8_t white[4] = {255, 255, 255, 255};
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
}

// Makes GL calls, so the cache has to be destroyed while its context still exists.
TextureCache::~TextureCache() {
    glDeleteTextures(1, &m_white);
    if (m_builtInAtlas) glDeleteTextures(1, &m_builtInAtlas);
    for (auto& [key, e] : m_pages) glDeleteTextures(1, &e.texture);
    for (auto& [key, e] : m_sprites) glDeleteTextures(1, &e.texture);
}

unsigned TextureCache::GlyphPage(const GlyphAtlas& atlas, int page) {
    if (page < 0 || page >= atlas.PageCount()) return m_white;
    const AtlasPage& p = atlas.Page(page);
    Entry& e = m_pages[{&atlas, page}];
    if (!e.texture) {
        e.texture = MakeTexture();
        // A version that differs from the page's forces the first upload below: for a page at
        // version 0 the entry starts at 1.
        e.version = p.version + 1;
    }
    if (e.version != p.version) {
        glBindTexture(GL_TEXTURE_2D, e.texture);
        // Coverage rows are one byte per pixel with no padding. The default alignment of 4 would
        // misread rows whose width is not a multiple of 4, so it is lowered for this upload and
        // put back after it.
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        const int size = atlas.PageSize();
        // Row 0 of the page goes to t = 0, so a glyph's v (counted from the page's top row) samples as is.
        glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, size, size, 0, GL_RED, GL_UNSIGNED_BYTE, p.pixels.data());
        glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
        e.version = p.version;
    }
    return e.texture;
}

unsigned TextureCache::Sprite(std::string_view name) {
    if (name == BuiltInSpriteAtlas::kName) {
        if (!m_builtInAtlas) {
            const Picture atlas = BuiltInSpriteAtlas::Build();
            m_builtInAtlas = MakeTexture();
            glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, atlas.width, atlas.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                         atlas.rgba.data());
        }
        return m_builtInAtlas;
    }
    // The type is qualified because the member function Sprite hides its name here.
    const marbo::Sprite* s = name.empty() ? nullptr : SpriteLibrary::Find(name);
    if (!s || s->image.empty()) return m_white;
    // The map's std::less<> comparator takes the string_view as it is; a string is built only when
    // a new entry goes in.
    auto it = m_sprites.find(name);
    if (it == m_sprites.end()) it = m_sprites.emplace(std::string(name), Entry{MakeTexture(), 0}).first;
    Entry& e = it->second;
    if (e.version != s->version) {
        glBindTexture(GL_TEXTURE_2D, e.texture);
        // Picture rows run from the bottom up, as OpenGL's do: v = 0 is the picture's bottom.
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, s->image.width, s->image.height, 0, GL_RGBA,
                     GL_UNSIGNED_BYTE, s->image.rgba.data());
        e.version = s->version;
    }
    return e.texture;
}

// Keys are compared by address and never dereferenced, so pages of an atlas that is already
// destroyed can be dropped here. With null for both arguments the textures of all glyph pages go.
void TextureCache::ForgetAtlasesExcept(const GlyphAtlas* keepA, const GlyphAtlas* keepB) {
    for (auto it = m_pages.begin(); it != m_pages.end();) {
        if (it->first.first == keepA || it->first.first == keepB) {
            ++it;
            continue;
        }
        glDeleteTextures(1, &it->second.texture);
        it = m_pages.erase(it);
    }
}

}  // namespace marbo
