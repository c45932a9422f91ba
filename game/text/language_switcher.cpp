/*
 * Forces "FA" on Start without writing it to `SaveKeys::kLanguage`.
 */
#include "game/text/language_switcher.h"

#include "engine/text/localization.h"

namespace marbo::game {

MARBO_DEFINE_TYPE(LanguageSwitcher)

void LanguageSwitcher::Start() {
    Localization::SetCurrentLanguage("FA");
}

}  // namespace marbo::game
