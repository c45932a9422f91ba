#include "game/register_types.h"

#include "engine/core/registry.h"
#include "game/text/farsi_disabeler.h"
#include "game/text/language_select_scene_manager.h"
#include "game/text/language_starter.h"
#include "game/text/language_switcher.h"
#include "game/text/localized_text.h"

namespace marbo::game {

void RegisterTextTypes() {
    TypeRegistry::RegisterComponent<LocalizedText>();
    TypeRegistry::RegisterComponent<LanguageSelectSceneManager>();
    TypeRegistry::RegisterComponent<LanguageStarter>();
    TypeRegistry::RegisterComponent<LanguageSwitcher>();
    TypeRegistry::RegisterComponent<FarsiDisabeler>();
}

}  // namespace marbo::game
