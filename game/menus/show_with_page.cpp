/*
 * Defines the engine type of ShowWithPage, whose methods are inline in its header.
 */
#include "game/menus/show_with_page.h"

namespace marbo::game {

MARBO_DEFINE_TYPE(ShowWithPage)

}  // namespace marbo::game
