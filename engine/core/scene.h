#pragma once
#include <memory>
#include <string>
#include <vector>

namespace marbo {

class GameObject;

/// A loaded scene: owns its objects in creation order.
class Scene {
public:
    Scene(std::string name, int buildIndex) : m_name(std::move(name)), m_buildIndex(buildIndex) {}
    ~Scene();
    const std::string& name() const { return m_name; }
    int buildIndex() const { return m_buildIndex; }
    bool isLoaded() const { return m_loaded; }
    std::vector<GameObject*> GetRootGameObjects() const;
    const std::vector<std::unique_ptr<GameObject>>& objects() const { return m_objects; }

private:
    friend class World;
    friend class GameObject;
    std::string m_name;
    int m_buildIndex;
    bool m_loaded = false;
    bool m_building = false;  // objects made while building get their first steps when the scene activates
    std::vector<std::unique_ptr<GameObject>> m_objects;
};

}  // namespace marbo
