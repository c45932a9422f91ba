/*
 * Keeps one component alive across scene loads and starts the attribution client from it. Awake
 * claims Instance or destroys the duplicate, Start goes on only for the owner, and OnDestroy gives
 * the place up.
 */
#include "game/attribution/install_attribution.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/platform/attribution_client.h"
#include "engine/platform/settings.h"

namespace marbo::game {

MARBO_DEFINE_TYPE(InstallAttribution)

InstallAttribution* InstallAttribution::Instance = nullptr;

void InstallAttribution::Awake() {
    if (Instance && Instance != this) {
        GameObject::Destroy(&gameObject());
        return;
    }
    Instance = this;
    GameObject::DontDestroyOnLoad(&gameObject());
}

void InstallAttribution::OnDestroy() {
    // A duplicate's destruction must leave the owner's Instance in place.
    if (Instance == this) Instance = nullptr;
}

void InstallAttribution::Start() {
    // Should a duplicate still get its Start, the client is not started a second time.
    if (Instance != this) return;
    const std::string key = Settings::GetString(devKeySetting);
    if (key.empty()) {
        Log::Warning("InstallAttribution: no developer key is set (" + devKeySetting +
                     "); the attribution service is not started.");
        return;
    }
    AttributionClient& client = AttributionClient::Current();
    client.SetDebug(isDebug);
    client.Start(key);
}

}  // namespace marbo::game
