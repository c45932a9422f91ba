#pragma once
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/asset.h"

namespace marbo {

class Engine;
class Scene;

/// Expands a compact object entry ({"generate": name, ...}) into ordinary object entries, or an error text.
using ObjectGenerator = std::function<std::string(const nlohmann::json& entry, nlohmann::json& objectsOut)>;

/// The game's content: data assets and templates loaded once from content/, and the scene files, which are
/// built each time a scene loads. Every problem names the file, the object path and the field.
class Content {
public:
    static Content& Get();

    /// Loads every data asset (content/assets/**.json) and template (content/prefabs/**.json) and reads the
    /// build order (content/build.json). Returns the problems found; assets that failed are left out.
    std::vector<std::string> Load(const std::filesystem::path& contentDir);
    void Clear();
    const std::filesystem::path& dir() const { return m_dir; }

    /// Registers a builder for every scene file and sets the build order.
    void RegisterScenes(Engine& engine) const;
    /// Builds the scene file's objects into `scene`; false with an error text on any problem.
    bool BuildScene(const std::string& name, Scene& scene, std::string& error) const;
    /// Builds every scene once, without running it, and returns every problem.
    std::vector<std::string> CheckScenes() const;
    std::vector<std::string> SceneNames() const;

    const Asset* FindAsset(std::string_view type, std::string_view name) const;
    template <class T>
    const T* Find(std::string_view name) const {
        return dynamic_cast<const T*>(FindAsset(T::StaticType().name, name));
    }
    template <class T>
    std::vector<const T*> All() const {
        std::vector<const T*> out;
        for (const auto& [key, a] : m_assets)
            if (auto* t = dynamic_cast<const T*>(a.get())) out.push_back(t);
        return out;
    }
    /// A template by its path under content/prefabs, without ".json" ("PlayersShape/PlayerDefault").
    const Prefab* FindPrefab(std::string_view path) const;
    /// The object list of a scene part by its path under content/parts, without ".json"; nullptr when there
    /// is none. A scene's {"include": path} entry stands for these objects.
    const nlohmann::json* FindPart(std::string_view path) const;

    static void RegisterGenerator(std::string name, ObjectGenerator generator);

private:
    struct AssetKey {
        std::string type, name;
        auto operator<=>(const AssetKey&) const = default;
    };
    std::filesystem::path m_dir;
    std::map<AssetKey, std::unique_ptr<Asset>> m_assets;
    std::map<std::string, std::filesystem::path, std::less<>> m_sceneFiles;
    std::map<std::string, nlohmann::json, std::less<>> m_parts;
    std::vector<std::string> m_buildOrder;
};

/// Loading of templates by path, as components ask for them at run time.
class Resources {
public:
    static const Prefab* Load(std::string_view path) { return Content::Get().FindPrefab(path); }
};

}  // namespace marbo
