#include "game/save/extra_diamond_content.h"

#include "engine/store/player_prefs.h"
#include "game/save/save_keys.h"

namespace marbo::game {

MARBO_DEFINE_TYPE(ExtraDiamondContent)

void ExtraDiamondContent::Awake() {
    // Read with no default: an absent language is not English.
    isEnglish = PlayerPrefs::GetString(SaveKeys::kLanguage.key) == "EN";
}

void ExtraDiamondContent::Start() {
    if (Image* image = contentImage.Get()) image->sprite = isEnglish ? english : farsi;
}

}  // namespace marbo::game
