#pragma once
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/picture.h"

namespace marbo {

/// A picture that sprites and UI images show, with its size in world units per pixel.
struct Sprite {
    std::string name;
    Picture image;
    /// Pixels per world unit when a sprite renderer shows it.
    float pixelsPerUnit = 100.f;
    /// Goes up whenever the picture under this name is replaced.
    std::uint64_t version = 1;
    /// One of the pictures drawn in code (false once replaced by Add).
    bool builtIn = false;
};

/// Sprites by name: a few drawn in code ("Square", "Circle", "SoftCircle", "Ring", "RoundedRect",
/// "Diamond", "Triangle", "Star", "Padlock", "Check", "RoundedFrame" and "CubeIcon", a shaded
/// isometric cube; 128 pixels, one world unit wide) and PNG files found under the
/// root folder as "<name>.png". Names are relative paths inside the root; names that climb out of it
/// are refused. Process-wide and CPU only; the renderer uploads what it draws.
class SpriteLibrary {
  public:
    /// The sprite of a name, loading its file on first use; null (and one warning) when there is none.
    static const Sprite* Find(std::string_view name);
    /// Adds or replaces a sprite (pictures made at run time, tests).
    static const Sprite& Add(std::string name, Picture image, float pixelsPerUnit = 100.f);
    static void SetRoot(std::filesystem::path root);
    static const std::filesystem::path& root();
    static std::vector<std::string> BuiltInNames();
    /// Forgets loaded and added sprites and the root; the built-in ones stay.
    static void Reset();
};

/// True when `name` is a relative path that stays inside its root (no "..", no absolute path).
bool IsSafeSpriteName(std::string_view name);

}  // namespace marbo
