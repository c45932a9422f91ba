#pragma once
#include <string>

#include "engine/core/component.h"
#include "engine/core/type_builder.h"

namespace marbo {
class Scene;
}

namespace marbo::game {

/// Loads a named scene and, once it has arrived, opens its ranking page by tapping the object "cup".
class LoadSceneButton : public marbo::Component {
    MARBO_COMPONENT(LoadSceneButton)
  public:
    /// Set: the next scene to load opens its ranking page on arrival. Survives scene changes.
    static inline bool goRank = false;

    /// Sets goRank, loads `name` (replacing the current scene) and waits for its arrival.
    void LoadScene(std::string name);

    static void Describe(marbo::TypeBuilder<LoadSceneButton>& t) {
        t.Method("LoadScene", &LoadSceneButton::LoadScene);
    }

  private:
    static void OnSceneLoaded(marbo::Scene* scene);
};

}  // namespace marbo::game
