/*
 * Applies the saved language code on Start, accepting the same four codes that
 * LanguageSelectSceneManager can store.
 */
#include "game/text/language_starter.h"

#include "engine/text/localization.h"
#include "game/save/save_keys.h"

namespace marbo::game {

MARBO_DEFINE_TYPE(LanguageStarter)

void LanguageStarter::Start() {
    const std::string stored = SaveKeys::kLanguage.Get();
    if (stored == "EN" || stored == "ES" || stored == "FR" || stored == "DE") Localization::SetCurrentLanguage(stored);
}

}  // namespace marbo::game
