#include "engine/render/light.h"

namespace marbo {

MARBO_DEFINE_TYPE(Light)

}  // namespace marbo
