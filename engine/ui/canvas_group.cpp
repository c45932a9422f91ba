#include "engine/ui/canvas_group.h"

namespace marbo {
MARBO_DEFINE_TYPE(CanvasGroup)
}  // namespace marbo
