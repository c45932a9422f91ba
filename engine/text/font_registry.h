#pragma once
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/text/font.h"

namespace marbo {

/// Process-wide table of fonts by logical name ("latin", "persian", ...). Each name lists font file
/// names in order of preference; the first one found by FindFontFile is loaded once and shared.
///
/// Built-in names: "latin", "latin-bold", "mono", "persian" (Noto Sans Arabic, else Noto Naskh
/// Arabic, else Nazli), "persian-bold", "persian-naskh", "persian-nazli".
class FontRegistry {
  public:
    /// The font for a logical name, loaded on first request. Empty (and one error line in the log)
    /// when the name is unknown or none of its files can be opened.
    static std::shared_ptr<Font> Get(std::string_view name);
    /// The face used for runs the primary font has no glyphs for (the "latin" font).
    static std::shared_ptr<Font> Fallback() { return Get("latin"); }

    /// True when the name is in the table (whether or not its files exist on this machine).
    static bool IsKnown(std::string_view name);
    /// The file a name resolves to on this machine, without loading it.
    static std::optional<std::filesystem::path> Resolve(std::string_view name);
    /// Adds a name or replaces its file list; a font already loaded under that name is dropped.
    static void Register(std::string name, std::vector<std::string> fileNames);
    /// Every logical name in the table, sorted.
    static std::vector<std::string> Names();
    /// Drops every loaded font (fonts still held elsewhere stay alive) and restores the built-in table.
    static void Reset();
};

}  // namespace marbo
