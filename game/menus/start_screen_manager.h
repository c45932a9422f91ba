#pragma once
#include <memory>
#include <string>

#include "engine/core/component.h"
#include "engine/core/engine.h"
#include "engine/core/type_builder.h"
#include "engine/time/coroutine.h"

namespace marbo::game {

/// The start scene's manager: picks the first scene (the language picker or the tutorial level on a fresh
/// install, the main menu once the first run has happened) and loads it in the background with activation
/// held, so the start scene stays on screen until OpenScene() lets the load finish.
class StartScreenManager : public marbo::Component {
    MARBO_COMPONENT(StartScreenManager)
  public:
    /// On a fresh install, open the language picker instead of the tutorial level.
    bool loadLanguageSelectionScene = false;
    /// The background load started when the scene starts; empty before.
    std::shared_ptr<marbo::AsyncOperation> asyncOperation;

    /// Lets the background load finish and switch to the chosen scene; does nothing before it started.
    void OpenScene();
    /// The scene picked at scene start ("LanguageSelect", "start" or "lvl1"); empty before.
    const std::string& nextScene() const { return m_nextScene; }

    void Start() override;

    static void Describe(marbo::TypeBuilder<StartScreenManager>& t) {
        t.Field("loadLanguageSelectionScene", &StartScreenManager::loadLanguageSelectionScene);
        t.Method("OpenScene", &StartScreenManager::OpenScene);
    }

  private:
    marbo::Coroutine LoadAsyncScene(std::string scene);
    std::string m_nextScene;
};

}  // namespace marbo::game
