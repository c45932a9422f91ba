/*
 * Enters the text components and the one asset type in the type registry, in a single call.
 */
#include "engine/core/registry.h"
#include "game/register_types.h"
#include "game/text/auto_type.h"
#include "game/text/colider_object_for_talk.h"
#include "game/text/farsi_disabeler.h"
#include "game/text/key_hint_text.h"
#include "game/text/language_select_scene_manager.h"
#include "game/text/language_starter.h"
#include "game/text/language_switcher.h"
#include "game/text/localized_text.h"
#include "game/text/player_level_talk_manager.h"
#include "game/text/talk_source.h"

namespace marbo::game {

// Takes in only types derived from Component or Asset. LanguageFontSize goes through its
// FieldCodec and LocalizedText creates the strategy adapters itself, so neither is listed.
void RegisterTextTypes() {
    TypeRegistry::RegisterComponent<LocalizedText>();
    TypeRegistry::RegisterComponent<LanguageSelectSceneManager>();
    TypeRegistry::RegisterComponent<LanguageStarter>();
    TypeRegistry::RegisterComponent<LanguageSwitcher>();
    TypeRegistry::RegisterComponent<FarsiDisabeler>();
    TypeRegistry::RegisterComponent<AutoType>();
    TypeRegistry::RegisterComponent<KeyHintText>();
    TypeRegistry::RegisterComponent<PlayerLevelTalkManager>();
    TypeRegistry::RegisterComponent<ColiderObjectForTalk>();
    // TalkSource derives from Asset, so it takes this call and not RegisterComponent.
    TypeRegistry::RegisterAsset<TalkSource>();
}

}  // namespace marbo::game
