/*
 * Checks the language once, in Awake, and on "FA" deactivates the whole object, its other
 * components included.
 */
#include "game/text/farsi_disabeler.h"

#include "engine/core/game_object.h"
#include "engine/text/localization.h"

namespace marbo::game {

MARBO_DEFINE_TYPE(FarsiDisabeler)

void FarsiDisabeler::Awake() {
    if (Localization::CurrentLanguage() == "FA") gameObject().SetActive(false);
}

}  // namespace marbo::game
