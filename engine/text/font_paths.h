#pragma once
#include <filesystem>
#include <optional>
#include <string_view>
#include <vector>

namespace marbo {

/// The folders searched for font files, in order: the folder named by the environment variable
/// MARBO_FONT_DIR (when set), then the system folders where Debian's font packages install.
std::vector<std::filesystem::path> FontSearchDirs();

/// Finds a font file by its file name (e.g. "DejaVuSans.ttf"): first directly inside each search folder,
/// then anywhere below them. Empty when no folder holds it.
std::optional<std::filesystem::path> FindFontFile(std::string_view fileName);

}  // namespace marbo
