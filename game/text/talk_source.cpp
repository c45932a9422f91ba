/*
 * Holds only the type definition; the fields are described in the header.
 */
#include "game/text/talk_source.h"

namespace marbo::game {

MARBO_DEFINE_TYPE(TalkSource)

}  // namespace marbo::game
