/*
 * Start reads the tutorial flag, settles on a scene and starts a coroutine that loads it with
 * activation held back. The operation is kept in a member because OpenScene, called separately,
 * releases it through that same object.
 */
#include "game/menus/start_screen_manager.h"

#include "engine/core/log.h"
#include "game/save/save_keys.h"

namespace marbo::game {

MARBO_DEFINE_TYPE(StartScreenManager)

namespace {
constexpr const char* kLanguageScene = "LanguageSelect";
constexpr const char* kTutorialScene = "lvl1";
constexpr const char* kMenuScene = "start";
}  // namespace

void StartScreenManager::Start() {
    const bool tutorialDone = SaveKeys::kIsPlayTutorial.Get() == 1;
    // The picker is considered only while the tutorial is not done; a finished tutorial leads to
    // the menu whatever the build option says.
    if (!tutorialDone && loadLanguageSelectionScene)
        m_nextScene = kLanguageScene;
    else
        m_nextScene = tutorialDone ? kMenuScene : kTutorialScene;
    // A build without the language picker would otherwise stay on the start scene for good.
    if (m_nextScene == kLanguageScene && !Engine::Current().HasScene(kLanguageScene)) {
        Log::Warning(std::string("StartScreenManager: no scene \"") + kLanguageScene + "\", opening \"" +
                     kTutorialScene + "\"");
        m_nextScene = kTutorialScene;
    }
    StartCoroutine(LoadAsyncScene(m_nextScene));
}

// The name is taken by value so that the coroutine owns its copy across suspensions.
Coroutine StartScreenManager::LoadAsyncScene(std::string scene) {
    asyncOperation = SceneManager::LoadSceneAsync(scene);
    // Activation must be held before the first wait, or the load could switch scenes before
    // OpenScene is called.
    asyncOperation->allowSceneActivation = false;
    while (!asyncOperation->isDone()) co_await NextFrame{};
}

void StartScreenManager::OpenScene() {
    if (asyncOperation) asyncOperation->allowSceneActivation = true;
}

}  // namespace marbo::game
