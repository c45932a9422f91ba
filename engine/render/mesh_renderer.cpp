/*
 * Places MeshRenderer's type definition in one source file, outside its header.
 */
#include "engine/render/mesh_renderer.h"

namespace marbo {

MARBO_DEFINE_TYPE(MeshRenderer)

}  // namespace marbo
