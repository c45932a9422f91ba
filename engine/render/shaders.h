#pragma once

namespace marbo::shaders {

// GLSL bodies without the version line (see GlslHeader); they build as GLSL 3.30 and GLSL ES 3.00.

/// Instanced meshes: per-vertex position and normal, per-instance model matrix, colour and emission;
/// lit by ambient light, one directional light and up to 32 point lights per pixel.
extern const char* const kMeshVertex;
extern const char* const kMeshFragment;
/// Coloured, optionally textured triangles: sprites, world text, trails and the UI.
extern const char* const kQuadVertex;
extern const char* const kQuadFragment;
/// Instanced camera-facing particles with a soft round edge.
extern const char* const kParticleVertex;
extern const char* const kParticleFragment;

/// Vertex attribute slots shared by the C++ side and the shaders.
inline constexpr int kAttrPosition = 0;
inline constexpr int kAttrNormal = 1;
inline constexpr int kAttrUv = 2;
inline constexpr int kAttrModel = 3;  // 3..6, one column each
inline constexpr int kAttrColor = 7;
inline constexpr int kAttrEmission = 8;
inline constexpr int kAttrLightsA = 9;   // point light indices 0..3 of an instance
inline constexpr int kAttrLightsB = 10;  // and 4..7
inline constexpr int kAttrQuadMode = 11;  // quads: colour, sprite or glyph coverage

}  // namespace marbo::shaders
