#include "engine/render/text_mesh.h"

namespace marbo {

MARBO_DEFINE_TYPE(TextMesh)

}  // namespace marbo
