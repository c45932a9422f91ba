/*
 * Locates font files by bare name in an ordered list of folders. FindFontFile tries the cheap
 * direct lookups in all folders first and walks the trees only when those fail, so a direct hit in
 * a late folder beats a nested one in an early folder.
 */
#include "engine/text/font_paths.h"

#include <cstdlib>
#include <system_error>

namespace marbo {
namespace {

const char* const kSystemFontDirs[] = {
    "/usr/share/fonts/truetype/dejavu",
    "/usr/share/fonts/truetype/noto",
    "/usr/share/fonts/truetype/farsiweb",
    "/usr/share/fonts/truetype",
    "/usr/share/fonts",
    "/usr/local/share/fonts",
};

}  // namespace

std::vector<std::filesystem::path> FontSearchDirs() {
    std::vector<std::filesystem::path> dirs;
    // A variable that is set but empty counts as unset.
    if (const char* custom = std::getenv("MARBO_FONT_DIR"); custom && *custom) dirs.emplace_back(custom);
    for (const char* dir : kSystemFontDirs) dirs.emplace_back(dir);
    return dirs;
}

// The name must equal its own last path component: "a/b.ttf" is refused because that component is
// "b.ttf". "." and ".." equal theirs, so they are tested separately.
std::optional<std::filesystem::path> FindFontFile(std::string_view fileName) {
    // Only bare file names: a name with folders in it could reach files outside the font folders.
    if (fileName.empty() || std::filesystem::path(fileName).filename() != fileName || fileName == ".." ||
        fileName == ".")
        return std::nullopt;
    const std::vector<std::filesystem::path> dirs = FontSearchDirs();
    std::error_code ec;
    for (const std::filesystem::path& dir : dirs) {
        std::filesystem::path candidate = dir / fileName;
        if (std::filesystem::is_regular_file(candidate, ec)) return candidate;
    }
    // Other distributions sort fonts into different subfolders; a walk finds them there.
    for (const std::filesystem::path& dir : dirs) {
        // A missing folder sets `ec` instead of throwing, and the loop then does not start. If
        // several subfolders hold the name, the directory's own order decides which is returned.
        std::filesystem::recursive_directory_iterator it(
            dir, std::filesystem::directory_options::skip_permission_denied, ec);
        for (const std::filesystem::recursive_directory_iterator end; !ec && it != end; it.increment(ec))
            if (it->path().filename() == fileName && it->is_regular_file(ec)) return it->path();
        ec.clear();
    }
    return std::nullopt;
}

}  // namespace marbo
