#include "engine/content/content.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "engine/content/generators.h"
#include "engine/content/json_file.h"
#include "engine/content/object_tree_reader.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/registry.h"
#include "engine/core/scene.h"

namespace fs = std::filesystem;

namespace marbo {
namespace {

std::map<std::string, ObjectGenerator, std::less<>>& Generators() {
    static std::map<std::string, ObjectGenerator, std::less<>> g;
    return g;
}

std::vector<fs::path> JsonFilesUnder(const fs::path& dir) {
    std::vector<fs::path> out;
    std::error_code ec;
    if (!fs::is_directory(dir, ec)) return out;
    for (auto it = fs::recursive_directory_iterator(dir, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec))
        if (it->is_regular_file() && it->path().extension() == ".json") out.push_back(it->path());
    std::sort(out.begin(), out.end());
    return out;
}

std::string PathKey(const fs::path& file, const fs::path& base) {
    fs::path rel = fs::relative(file, base);
    rel.replace_extension();
    return rel.generic_string();
}

// Asset entries waiting for their fields to be read, once every asset and template exists.
struct PendingAsset {
    Asset* asset;
    std::string file;
    nlohmann::json entry;
};

class AssetResolver : public RefResolver {
public:
    explicit AssetResolver(const Content& c) : m_content(c) {}
    GameObject* FindObject(std::string_view path, std::string& error) override {
        error = "an asset cannot refer to the scene object \"" + std::string(path) + "\"";
        return nullptr;
    }
    const Asset* FindAsset(std::string_view type, std::string_view name, std::string& error) override {
        const Asset* a = type == "Prefab" ? m_content.FindPrefab(name) : m_content.FindAsset(type, name);
        if (!a) error = "no " + std::string(type == "Prefab" ? "template" : type) + (type == "Prefab" ? "" : " asset") +
                        " named \"" + std::string(name) + "\"";
        return a;
    }

private:
    const Content& m_content;
};

}  // namespace

std::string RunGenerator(const nlohmann::json& entry, nlohmann::json& objectsOut) {
    if (!entry["generate"].is_string()) return "\"generate\" must name a generator";
    const std::string name = entry["generate"].get<std::string>();
    auto it = Generators().find(name);
    if (it == Generators().end()) return "unknown generator \"" + name + "\"";
    objectsOut = nlohmann::json::array();
    std::string e = it->second(entry, objectsOut);
    if (e.empty() && !objectsOut.is_array()) e = "generator \"" + name + "\" did not give a list of objects";
    return e.empty() ? e : "generator \"" + name + "\": " + e;
}

void Content::RegisterGenerator(std::string name, ObjectGenerator generator) {
    Generators()[std::move(name)] = std::move(generator);
}

Content& Content::Get() {
    static Content content;
    return content;
}

void Content::Clear() {
    m_assets.clear();
    m_parts.clear();
    m_sceneFiles.clear();
    m_buildOrder.clear();
}

std::vector<std::string> Content::Load(const fs::path& contentDir) {
    Clear();
    m_dir = contentDir;
    std::vector<std::string> problems;
    std::vector<PendingAsset> pending;
    std::map<AssetKey, std::string> assetFiles;  // where each asset was read

    for (const fs::path& file : JsonFilesUnder(contentDir / "assets")) {
        nlohmann::json doc;
        if (std::string e = ReadJsonFile(file, doc); !e.empty()) {
            problems.push_back(e);
            continue;
        }
        const bool many = doc.is_object() && doc.contains("assets");
        const nlohmann::json list = many ? doc["assets"] : nlohmann::json::array({doc});
        for (const nlohmann::json& entry : list) {
            const std::string where = file.string() + ": ";
            if (!entry.is_object() || !entry.contains("type") || !entry["type"].is_string()) {
                problems.push_back(where + "an asset needs a \"type\"");
                continue;
            }
            const std::string type = entry["type"].get<std::string>();
            const TypeRegistry::AssetEntry* reg = TypeRegistry::FindAsset(type);
            if (!reg) {
                problems.push_back(where + "unknown asset type \"" + type + "\"");
                continue;
            }
            std::unique_ptr<Asset> asset = reg->create();
            asset->name = entry.contains("name") && entry["name"].is_string() ? entry["name"].get<std::string>()
                                                                             : file.stem().string();
            AssetKey key{type, asset->name};
            // The second asset of a name is left out: only the first is loaded and read.
            if (auto first = assetFiles.find(key); first != assetFiles.end()) {
                problems.push_back(where + "a second " + type + " asset named \"" + asset->name +
                                   "\" (the first is in " + first->second + ")");
                continue;
            }
            assetFiles[key] = file.string();
            pending.push_back({asset.get(), file.string(), entry});
            m_assets[key] = std::move(asset);
        }
    }

    // Templates: every tree first, then fields, so templates and assets may refer to each other.
    std::vector<std::unique_ptr<ObjectTreeReader>> readers;
    std::vector<std::unique_ptr<nlohmann::json>> docs;  // the readers point into these until fields are read
    for (const fs::path& file : JsonFilesUnder(contentDir / "prefabs")) {
        nlohmann::json doc;
        if (std::string e = ReadJsonFile(file, doc); !e.empty()) {
            problems.push_back(e);
            continue;
        }
        auto prefab = std::make_unique<Prefab>();
        prefab->name = PathKey(file, contentDir / "prefabs");
        auto reader = std::make_unique<ObjectTreeReader>(file.string(), *this, prefab.get(), nullptr);
        docs.push_back(std::make_unique<nlohmann::json>(nlohmann::json::array({std::move(doc)})));
        if (!reader->CreateObjects(*docs.back(), nullptr, "")) {
            problems.push_back(reader->error());
            continue;
        }
        m_assets[{"Prefab", prefab->name}] = std::move(prefab);
        readers.push_back(std::move(reader));
    }
    for (auto& r : readers)
        if (!r->ReadFields()) problems.push_back(r->error());

    AssetResolver resolver(*this);
    for (PendingAsset& p : pending) {
        const TypeInfo& type = p.asset->Type();
        for (const auto& [key, value] : p.entry.items()) {
            if (key == "type" || key == "name") continue;
            const FieldBase* f = type.FindField(key);
            const std::string where = p.file + ": asset \"" + p.asset->name + "\": ";
            if (!f) {
                problems.push_back(where + type.name + ": unknown field \"" + key + "\"");
                continue;
            }
            if (std::string e = f->Read(dynamic_cast<void*>(p.asset), value, resolver); !e.empty())
                problems.push_back(where + "field \"" + key + "\": " + e);
        }
    }

    for (const fs::path& file : JsonFilesUnder(contentDir / "parts")) {
        nlohmann::json doc;
        if (std::string e = ReadJsonFile(file, doc); !e.empty()) {
            problems.push_back(e);
        } else if (!doc.is_object() || !doc.contains("objects") || !doc["objects"].is_array()) {
            problems.push_back(file.string() + ": expected {\"objects\": [entries]}");
        } else {
            m_parts[PathKey(file, contentDir / "parts")] = std::move(doc["objects"]);
        }
    }

    for (const fs::path& file : JsonFilesUnder(contentDir / "scenes")) m_sceneFiles[file.stem().string()] = file;
    nlohmann::json build;
    const fs::path buildFile = contentDir / "build.json";
    if (fs::exists(buildFile)) {
        if (std::string e = ReadJsonFile(buildFile, build); !e.empty()) {
            problems.push_back(e);
        } else if (!build.contains("scenes") || !build["scenes"].is_array()) {
            problems.push_back(buildFile.string() + ": expected {\"scenes\": [names]}");
        } else {
            for (const auto& s : build["scenes"]) {
                if (!s.is_string() || !m_sceneFiles.count(s.get<std::string>())) {
                    problems.push_back(buildFile.string() + ": no scene file for " + s.dump());
                    continue;
                }
                m_buildOrder.push_back(s.get<std::string>());
            }
        }
    }
    return problems;
}

const nlohmann::json* Content::FindPart(std::string_view path) const {
    auto it = m_parts.find(path);
    return it == m_parts.end() ? nullptr : &it->second;
}

const Asset* Content::FindAsset(std::string_view type, std::string_view name) const {
    auto it = m_assets.find(AssetKey{std::string(type), std::string(name)});
    if (it != m_assets.end()) return it->second.get();
    // A field may ask for a base type ("Level") of the asset's own type ("StarLevel").
    for (const auto& [key, a] : m_assets)
        if (key.name == name && key.type != "Prefab") return a.get();
    return nullptr;
}

const Prefab* Content::FindPrefab(std::string_view path) const {
    auto it = m_assets.find(AssetKey{"Prefab", std::string(path)});
    return it == m_assets.end() ? nullptr : static_cast<const Prefab*>(it->second.get());
}

std::vector<std::string> Content::SceneNames() const {
    std::vector<std::string> out;
    for (const auto& [name, file] : m_sceneFiles) out.push_back(name);
    return out;
}

bool Content::BuildScene(const std::string& name, Scene& scene, std::string& error) const {
    auto it = m_sceneFiles.find(name);
    if (it == m_sceneFiles.end()) {
        error = "no scene file \"" + name + "\"";
        return false;
    }
    nlohmann::json doc;
    if (std::string e = ReadJsonFile(it->second, doc); !e.empty()) {
        error = e;
        return false;
    }
    if (!doc.is_object() || !doc.contains("objects")) {
        error = it->second.string() + ": expected {\"objects\": [...]}";
        return false;
    }
    ObjectTreeReader reader(it->second.string(), *this, nullptr, &scene);
    if (!reader.CreateObjects(doc["objects"], nullptr, "") || !reader.ReadFields()) {
        error = reader.error();
        return false;
    }
    return true;
}

void Content::RegisterScenes(Engine& engine) const {
    for (const auto& [name, file] : m_sceneFiles)
        engine.RegisterScene(name, [this, n = name](Scene& s, std::string& err) { return BuildScene(n, s, err); });
    engine.SetBuildOrder(m_buildOrder);
}

std::vector<std::string> Content::CheckScenes() const {
    std::vector<std::string> problems;
    for (const auto& entry : m_sceneFiles) {
        const std::string& name = entry.first;
        Engine scratch;
        std::string error;
        // Built and thrown away: the builder's answer is kept, the scene never runs.
        scratch.world().ReplaceActiveScene(std::make_unique<Scene>(name, -1), [&](Scene& s) {
            if (!BuildScene(name, s, error) && error.empty()) error = "scene \"" + name + "\" failed to build";
            return false;
        });
        if (!error.empty()) problems.push_back(error);
    }
    return problems;
}

}  // namespace marbo
