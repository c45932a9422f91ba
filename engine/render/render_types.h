#pragma once

namespace marbo {

/// Makes the rendering components (Camera, Light, MeshRenderer, SpriteRenderer, ParticleSystem,
/// TrailRenderer, TextMesh) and the Material asset known to scene and data files.
void RegisterRenderTypes();

}  // namespace marbo
