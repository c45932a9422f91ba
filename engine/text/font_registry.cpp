/*
 * Turns logical font names into shared fonts, loading each on demand. Get finds the table entry,
 * ResolveEntry looks for its files, Font::Load opens the one found, and the entry remembers
 * success or failure for later calls. Register and Reset discard those outcomes, so the next Get
 * searches again. The state has no lock, so concurrent callers would need their own.
 */
#include "engine/text/font_registry.h"

#include <map>
#include <set>

#include "engine/core/log.h"
#include "engine/text/font_paths.h"

namespace marbo {
namespace {

// An entry is untried while `font` is null and `failed` is false. After the first Get either a
// font is held or `failed` is set.
struct FontEntry {
    std::vector<std::string> fileNames;
    std::shared_ptr<Font> font;
    bool failed = false;  // so a missing font is reported once, not every frame
};

// std::less<> lets the table be searched with a string_view without building a string.
std::map<std::string, FontEntry, std::less<>> BuiltInTable() {
    std::map<std::string, FontEntry, std::less<>> table;
    table["latin"].fileNames = {"DejaVuSans.ttf", "NotoSans-Regular.ttf"};
    table["latin-bold"].fileNames = {"DejaVuSans-Bold.ttf", "NotoSans-Bold.ttf"};
    table["mono"].fileNames = {"DejaVuSansMono.ttf"};
    table["persian"].fileNames = {"NotoSansArabic-Regular.ttf", "NotoNaskhArabic-Regular.ttf", "nazli.ttf"};
    table["persian-bold"].fileNames = {"NotoSansArabic-Bold.ttf", "nazlib.ttf"};
    table["persian-naskh"].fileNames = {"NotoNaskhArabic-Regular.ttf"};
    table["persian-nazli"].fileNames = {"nazli.ttf"};
    return table;
}

struct RegistryState {
    std::map<std::string, FontEntry, std::less<>> table = BuiltInTable();
    // Unknown names already logged; they have no table entry to carry a flag.
    std::set<std::string, std::less<>> reportedUnknown;
};

RegistryState& State() {
    static RegistryState state;
    return state;
}

std::map<std::string, FontEntry, std::less<>>& Table() {
    return State().table;
}

std::optional<std::filesystem::path> ResolveEntry(const FontEntry& entry) {
    // All folders are searched for one name before the next name is tried. For "latin", a
    // DejaVuSans.ttf deep in the last folder still wins over a NotoSans-Regular.ttf in the first.
    for (const std::string& fileName : entry.fileNames)
        if (std::optional<std::filesystem::path> path = FindFontFile(fileName)) return path;
    return std::nullopt;
}

}  // namespace

std::shared_ptr<Font> FontRegistry::Get(std::string_view name) {
    auto it = Table().find(name);
    if (it == Table().end()) {
        // emplace reports an insertion only the first time, which limits the log to one line per
        // name.
        if (State().reportedUnknown.emplace(name).second)
            Log::Error("FontRegistry: unknown font name '" + std::string(name) + "'");
        return nullptr;
    }
    FontEntry& entry = it->second;
    // For a failed entry this returns the null font without searching the disk again.
    if (entry.font || entry.failed) return entry.font;

    std::optional<std::filesystem::path> path = ResolveEntry(entry);
    if (!path) {
        entry.failed = true;
        std::string files;
        for (const std::string& f : entry.fileNames) files += (files.empty() ? "" : ", ") + f;
        Log::Error("FontRegistry: no file found for font '" + it->first + "' (looked for " + files + ")");
        return nullptr;
    }
    FontLoadResult loaded = Font::Load(*path);
    if (!loaded.font) {
        entry.failed = true;
        Log::Error("FontRegistry: font '" + it->first + "': " + loaded.error);
        return nullptr;
    }
    entry.font = std::move(loaded.font);
    return entry.font;
}

bool FontRegistry::IsKnown(std::string_view name) {
    return Table().find(name) != Table().end();
}

std::optional<std::filesystem::path> FontRegistry::Resolve(std::string_view name) {
    auto it = Table().find(name);
    if (it == Table().end()) return std::nullopt;
    // Searches the disk on each call and neither reads nor changes the entry's remembered outcome.
    return ResolveEntry(it->second);
}

void FontRegistry::Register(std::string name, std::vector<std::string> fileNames) {
    FontEntry& entry = Table()[std::move(name)];
    // The fresh entry clears the old font and the failure flag; assigning only the file names
    // would keep Get returning the earlier outcome.
    entry = FontEntry{};
    entry.fileNames = std::move(fileNames);
}

std::vector<std::string> FontRegistry::Names() {
    std::vector<std::string> names;
    for (const auto& [name, entry] : Table()) names.push_back(name);
    return names;
}

void FontRegistry::Reset() {
    // Names added by Register are lost, and unknown names can be logged again.
    State() = RegistryState{};
}

}  // namespace marbo
