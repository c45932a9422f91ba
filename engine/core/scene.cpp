/*
 * Collects a scene's parentless objects as non-owning pointers, in stored order, and destroys
 * scenes where GameObject is complete.
 */
#include "engine/core/scene.h"

#include "engine/core/game_object.h"

namespace marbo {

Scene::~Scene() = default;

std::vector<GameObject*> Scene::GetRootGameObjects() const {
    std::vector<GameObject*> out;
    for (const auto& o : m_objects)
        if (!o->transform().parent()) out.push_back(o.get());
    return out;
}

}  // namespace marbo
