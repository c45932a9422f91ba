#include "game/menus/load_scene_button.h"

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/ui/button.h"

namespace marbo::game {

MARBO_DEFINE_TYPE(LoadSceneButton)

void LoadSceneButton::LoadScene(std::string name) {
    goRank = true;
    SceneManager::LoadScene(name);
    // The handler is static: this component dies with its scene before the next one arrives.
    SceneManager::sceneLoaded().AddListener([](Scene* scene) { OnSceneLoaded(scene); });
}

void LoadSceneButton::OnSceneLoaded(Scene*) {
    if (!goRank) return;
    if (GameObject* cup = GameObject::Find("cup"))
        if (Button* button = cup->GetComponent<Button>()) button->onClick.Invoke();
    goRank = false;
}

}  // namespace marbo::game
