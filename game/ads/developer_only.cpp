/*
 * Gates an object on a boolean developer setting. The setting is read on creation and again when
 * the developer scene is opened, while leaving does not depend on it.
 */
#include "game/ads/developer_only.h"

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/platform/settings.h"

namespace marbo::game {

MARBO_DEFINE_TYPE(DeveloperOnly)

bool DeveloperOnly::IsOn(const std::string& path) {
    const nlohmann::json& value = Settings::Get(path);
    // The type is tested first because `get<bool>` throws on a JSON value of another type.
    return value.is_boolean() && value.get<bool>();
}

void DeveloperOnly::Awake() {
    if (IsOn(setting)) return;
    gameObject().SetActive(false);
    if (leaveToScene.empty()) return;
    // Logged before the load, so the message names the scene being left.
    Log::Warning("DeveloperOnly: \"" + SceneManager::GetActiveScene().name() +
                 "\" needs the developer setting " + setting + "; loading \"" + leaveToScene + "\".");
    SceneManager::LoadScene(leaveToScene);
}

void DeveloperOnly::Open() {
    if (IsOn(setting) && !openScene.empty()) SceneManager::LoadScene(openScene);
}

void DeveloperOnly::Leave() {
    if (!leaveToScene.empty()) SceneManager::LoadScene(leaveToScene);
}

}  // namespace marbo::game
