/*
 * Enters the rendering component types and the material asset in the type registry, one call per
 * type. A new rendering type needs its own call here, and the function has to run before anything
 * looks these types up in the registry.
 */
#include "engine/render/render_types.h"

#include "engine/core/registry.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text_mesh.h"
#include "engine/render/trail_renderer.h"

namespace marbo {

void RegisterRenderTypes() {
    TypeRegistry::RegisterComponent<Camera>();
    TypeRegistry::RegisterComponent<Light>();
    TypeRegistry::RegisterComponent<MeshRenderer>();
    TypeRegistry::RegisterComponent<SpriteRenderer>();
    TypeRegistry::RegisterComponent<ParticleSystem>();
    TypeRegistry::RegisterComponent<TrailRenderer>();
    TypeRegistry::RegisterComponent<TextMesh>();
    TypeRegistry::RegisterAsset<Material>();
}

}  // namespace marbo
