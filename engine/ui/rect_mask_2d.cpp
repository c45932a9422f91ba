#include "engine/ui/rect_mask_2d.h"

namespace marbo {
MARBO_DEFINE_TYPE(RectMask2D)
}  // namespace marbo
