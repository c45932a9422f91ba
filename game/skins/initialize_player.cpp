/*
 * Swaps the cube's placeholder for a copy of the selected skin when the scene starts. The stored
 * name picks the template, and the copy takes over the placeholder's place before that is
 * destroyed. Listeners are then told, and last the trail takes its colour from the copy's light.
 */
#include "game/skins/initialize_player.h"

#include <string>

#include "engine/content/content.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "game/skins/controlled_data_stored.h"
#include "game/skins/skin_model.h"

namespace marbo::game {

MARBO_DEFINE_TYPE(InitializePlayer)

namespace {

// A template without a root counts as missing, so the caller may dereference root() on a non-null
// result.
const Prefab* LoadSkin(const std::string& name) {
    const Prefab* skin = Resources::Load("PlayersShape/" + name);
    return skin && skin->root() ? skin : nullptr;
}

}  // namespace

void InitializePlayer::Start() {
    GameObject* placeholder = playerShape.Get();
    if (!placeholder) return;
    const std::string selected = ControlledDataStored::PlayerSelectedCubeName();
    const Prefab* skin = LoadSkin(selected);
    // A stale or unknown selection must not leave the cube invisible: wear the default skin instead, and
    // keep the placeholder only when even that is missing.
    if (!skin) {
        Log::Warning("InitializePlayer: no skin \"PlayersShape/" + selected + "\"; wearing " + kFallbackSkin +
                     ".");
        skin = LoadSkin(kFallbackSkin);
        // Leaving here also means that onPlayerInitialize is not invoked.
        if (!skin) return;
    }
    GameObject* model = GameObject::Instantiate(*skin->root());
    // Reads the placeholder's parent and transform, so it has to run before Destroy.
    PlaceModelLike(*model, *placeholder);
    Log::Info(std::to_string(GameObject::FindGameObjectsWithTag("Skin").size()));
    GameObject::Destroy(placeholder);
    // Assigned before the event so that listeners reading playerShape get the new model; the trail
    // is not yet recoloured when they run.
    playerShape = model;
    onPlayerInitialize.Invoke();
    if (TrailRenderer* trail = trailRenderer.Get())
        if (Light* light = FirstLightOf(*model)) {
            trail->startColor = light->color;
            trail->endColor = light->color;
        }
}

}  // namespace marbo::game
