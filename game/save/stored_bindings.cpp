/*
 * Moves the control bindings between their stored text and the active set held by Bindings.
 * Storing puts the set in force before writing it, and loading writes only to replace a text that
 * had problems.
 */
#include "game/save/stored_bindings.h"

#include "engine/core/log.h"
#include "engine/store/player_prefs.h"
#include "game/save/save_keys.h"

namespace marbo::game {

void LoadStoredBindings() {
    // The key itself is tested because Get could not tell a missing key from a stored text equal
    // to its default.
    if (!PlayerPrefs::HasKey(SaveKeys::kControls.key)) {
        Bindings::SetActive(Bindings::Defaults());
        return;
    }
    const Bindings::Loaded loaded = Bindings::Parse(SaveKeys::kControls.Get());
    for (const std::string& problem : loaded.problems) Log::Warning("Stored controls: " + problem);
    Bindings::SetActive(loaded.bindings);
    if (!loaded.problems.empty()) SaveKeys::kControls.Set(loaded.bindings.Serialize());
}

void StoreBindings(const Bindings& bindings) {
    Bindings::SetActive(bindings);
    SaveKeys::kControls.Set(bindings.Serialize());
}

}  // namespace marbo::game
