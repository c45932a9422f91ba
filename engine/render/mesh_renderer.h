#pragma once
#include "engine/render/mesh_data.h"
#include "engine/render/renderer_component.h"

namespace marbo {

/// Draws one of the built-in shapes at its object's transform with its material. Renderers of the same
/// shape and blending are drawn together in one instanced call.
class MeshRenderer : public RendererComponent {
    MARBO_COMPONENT(MeshRenderer)
  public:
    MeshKind mesh = MeshKind::Box;

    static void Describe(TypeBuilder<MeshRenderer>& t) {
        t.Field("mesh", &MeshRenderer::mesh);
        DescribeRenderer(t);
    }
};

}  // namespace marbo
