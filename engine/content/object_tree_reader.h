#pragma once
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/reflect.h"

namespace marbo {

class Component;
class Content;
class GameObject;
class Prefab;
class Scene;

/// Reads object entries (a scene file's or a template's) in two passes: first every object and component
/// is made, then fields are read, so a reference may point at an object written later in the file.
class ObjectTreeReader : public RefResolver {
public:
    /// `prefab` is the template being filled, or nullptr when objects go to the scene being built.
    ObjectTreeReader(std::string file, const Content& content, Prefab* prefab, Scene* scene);

    bool CreateObjects(const nlohmann::json& entries, GameObject* parent, const std::string& parentPath);
    bool ReadFields();
    const std::string& error() const { return m_error; }

    GameObject* FindObject(std::string_view path, std::string& error) override;
    const Asset* FindAsset(std::string_view type, std::string_view name, std::string& error) override;

private:
    struct PendingComponent {
        Component* component;
        std::string objectPath;
        const nlohmann::json* entry;
    };
    bool CreateObject(const nlohmann::json& entry, GameObject* parent, const std::string& parentPath);
    bool ReadTransform(GameObject& obj, const nlohmann::json& entry, const std::string& path);
    bool AddComponents(GameObject& obj, const nlohmann::json& list, const std::string& path);
    bool Fail(const std::string& objectPath, const std::string& message);
    std::vector<GameObject*> Roots() const;

    std::string m_file;
    const Content& m_content;
    Prefab* m_prefab;
    Scene* m_scene;
    std::vector<PendingComponent> m_pending;
    int m_includeDepth = 0;
    std::vector<nlohmann::json> m_generated;  // expansions live as long as the reader refers to them
    std::string m_error;
    int m_depth = 0;  // levels of "children" above the object being made
};

}  // namespace marbo
