#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <utility>

namespace marbo {

class GlyphAtlas;

/// GPU copies of the pictures the renderer draws: glyph atlas pages (re-uploaded when a page's version
/// changes) and sprites by name (re-uploaded when the sprite is replaced). Needs a current context.
class TextureCache {
  public:
    TextureCache();
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    /// A 1 × 1 white texture.
    unsigned White() const { return m_white; }
    /// A page of an atlas as a one-channel coverage texture; White() when the page does not exist.
    unsigned GlyphPage(const GlyphAtlas& atlas, int page);
    /// A sprite's picture (BuiltInSpriteAtlas::kName: the atlas of the built-in ones); White() when the
    /// library has no such sprite.
    unsigned Sprite(std::string_view name);
    /// Frees textures of atlases other than these (atlases that may have gone away).
    void ForgetAtlasesExcept(const GlyphAtlas* keepA, const GlyphAtlas* keepB);

  private:
    struct Entry {
        unsigned texture = 0;
        std::uint64_t version = 0;
    };
    unsigned m_white = 0;
    unsigned m_builtInAtlas = 0;
    std::map<std::pair<const GlyphAtlas*, int>, Entry> m_pages;
    std::map<std::string, Entry, std::less<>> m_sprites;
};

}  // namespace marbo
