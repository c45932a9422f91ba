#pragma once
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/audio_clip.h"

namespace marbo {

/// Clips by name from a folder: "<name>.json" is a sound recipe, "<name>.wav" a recorded sound (the recipe
/// wins when both exist). A clip is loaded on first use and kept; a failure is logged once and remembered.
/// A recipe is checked when loaded and synthesised only when its samples are first needed (see AudioClip).
class ClipLibrary {
  public:
    /// Uses `folder` from now on and forgets every clip made so far (unless it is the folder in use).
    void SetRoot(std::string folder);
    const std::string& Root() const { return m_root; }
    /// Keeps synthesised recipes in `folder` between runs (empty: synthesise every run). Clips loaded from
    /// now on use it.
    void SetCacheFolder(std::string folder) { m_cacheFolder = std::move(folder); }
    const std::string& CacheFolder() const { return m_cacheFolder; }

    /// The clip called `name`, or nullptr (with the error logged the first time) when it is missing or
    /// broken.
    std::shared_ptr<const AudioClip> Get(std::string_view name);
    /// Like Get, but hands back the error text instead of logging it.
    ClipResult Load(std::string_view name);
    /// Loads every clip in the folder; returns one error text per clip that failed (empty when all load).
    std::vector<std::string> LoadAll();
    /// Names of the clips the folder offers, sorted.
    std::vector<std::string> Names() const;
    /// Registers a clip made in code under its own name (replacing one of the same name).
    void Add(std::shared_ptr<const AudioClip> clip);
    void Clear() { m_clips.clear(); }

  private:
    std::string m_root = "content/sounds";
    std::string m_cacheFolder;
    std::map<std::string, ClipResult, std::less<>> m_clips;
};

}  // namespace marbo
