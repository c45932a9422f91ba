/*
 * Only the type definition lives here; the component is plain data.
 */
#include "game/mechanics/can_go_in_or_not.h"

namespace marbo::game {

MARBO_DEFINE_TYPE(CanGoInOrNot)

}  // namespace marbo::game
