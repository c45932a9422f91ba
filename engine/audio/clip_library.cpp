/*
 * Finds clips by name in one folder and caches each outcome, failures included. Get, LoadAll and
 * outside callers share Load and differ in how errors are reported: logged, collected or returned.
 * Load looks in the cache first, so a clip put there by Add wins over a file of the same name
 * until the folder changes.
 */
#include "engine/audio/clip_library.h"

#include <algorithm>
#include <filesystem>
#include <set>
#include <system_error>

#include "engine/audio/sound_recipe.h"
#include "engine/core/log.h"

namespace marbo {
namespace {

/// Clip names come from scene data; allowing only plain names keeps lookups inside the sound folder.
bool IsPlainName(std::string_view name) {
    // Dots and slashes are refused, so "../x" fails. Without a dot, replace_extension has nothing
    // to cut off: "jump" becomes "jump.json".
    if (name.empty() || name.size() > 64) return false;
    return std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
               c == '-' || c == ' ';
    });
}

}  // namespace

void ClipLibrary::SetRoot(std::string folder) {
    // The same folder again keeps what was loaded, and the samples of the clips played so far.
    if (folder == m_root) return;
    m_root = std::move(folder);
    // Clips still held elsewhere live on through their shared pointers.
    m_clips.clear();
}

std::shared_ptr<const AudioClip> ClipLibrary::Get(std::string_view name) {
    // Must be checked before Load, which caches failures too; this way a missing clip requested
    // repeatedly is logged once, not on every call.
    const bool known = m_clips.find(name) != m_clips.end();
    ClipResult result = Load(name);
    if (!result.ok() && !known) Log::Error(result.error);
    return result.clip;
}

ClipResult ClipLibrary::Load(std::string_view name) {
    // A cached failure is returned as well, so a file added later goes unnoticed until the folder
    // changes or Add supplies the clip.
    if (auto it = m_clips.find(name); it != m_clips.end()) return it->second;
    ClipResult result;
    if (!IsPlainName(name)) {
        result.error = "Audio: \"" + std::string(name) + "\" is not a valid clip name";
    } else {
        namespace fs = std::filesystem;
        const fs::path base = fs::path(m_root) / std::string(name);
        std::error_code ec;
        // A recipe wins over a .wav of the same name. With the error code, a path that cannot be
        // examined counts as absent instead of throwing.
        if (fs::is_regular_file(fs::path(base).replace_extension(".json"), ec))
            result = LoadSoundRecipe(fs::path(base).replace_extension(".json").string(), name, m_cacheFolder);
        else if (fs::is_regular_file(fs::path(base).replace_extension(".wav"), ec))
            result = LoadWavClip(fs::path(base).replace_extension(".wav").string(), name);
        else
            result.error = "Audio: no clip \"" + std::string(name) + "\" in " + m_root;
    }
    m_clips.emplace(std::string(name), result);
    return result;
}

std::vector<std::string> ClipLibrary::LoadAll() {
    std::vector<std::string> errors;
    for (const std::string& name : Names())
        if (ClipResult r = Load(name); !r.ok()) errors.push_back(r.error);
    return errors;
}

std::vector<std::string> ClipLibrary::Names() const {
    namespace fs = std::filesystem;
    // The set sorts the names and merges duplicates: jump.json and jump.wav give one "jump".
    std::set<std::string> names;
    std::error_code ec;
    // The error-code overloads make a missing folder yield an empty list instead of an exception.
    for (fs::directory_iterator it(m_root, ec), end; !ec && it != end; it.increment(ec)) {
        const fs::path& p = it->path();
        if (it->is_regular_file(ec) && (p.extension() == ".json" || p.extension() == ".wav"))
            names.insert(p.stem().string());
    }
    return {names.begin(), names.end()};
}

void ClipLibrary::Add(std::shared_ptr<const AudioClip> clip) {
    if (!clip) return;
    // Replaces an earlier clip or a cached failure of that name. The name is not checked, as no
    // path is built from it.
    m_clips.insert_or_assign(clip->name, ClipResult{clip, {}});
}

}  // namespace marbo
