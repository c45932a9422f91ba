#pragma once
#include <array>
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/gpu_buffers.h"
#include "engine/render/material.h"
#include "engine/render/mesh_data.h"
#include "engine/render/render_settings.h"

namespace marbo {

class Camera;
class GlyphAtlas;
class TextMeshLayouts;
struct UiDrawList;

/// The lights one camera draws with, as the mesh shader takes them.
struct LightSet {
    Vec3 ambient{0, 0, 0};
    Vec3 sunDirection{0, 1, 0};  ///< towards the light
    Vec3 sunColor{0, 0, 0};
    int pointCount = 0;
    std::array<Vec4, RenderSettings::kMaxPointLights> positions{};  ///< xyz position, w 1 / range²
    std::array<Vec4, RenderSettings::kMaxPointLights> colors{};     ///< colour × intensity
};

/// Instances of one mesh drawn in one call.
struct MeshBatch {
    MeshKind kind = MeshKind::Box;
    bool lit = true;
    MaterialBlend blend = MaterialBlend::Opaque;
    std::size_t first = 0;
    int count = 0;
};

/// What a run of blended triangles samples.
struct TextureRef {
    enum class Kind { None, Sprite, Glyph };
    Kind kind = Kind::None;
    std::string sprite;
    const GlyphAtlas* atlas = nullptr;
    int page = 0;
    bool operator==(const TextureRef&) const = default;
};

/// Consecutive triangles (in the quad stream) with one blending, at most one sprite and at most one glyph
/// page: one draw call. Each vertex's mode says which of the two it samples, so a button's picture and its
/// label share a run.
struct QuadRun {
    std::string sprite;                 ///< empty when no triangle of the run shows a sprite
    const GlyphAtlas* atlas = nullptr;  ///< null when no triangle shows text
    int page = 0;
    bool additive = false;
    std::size_t first = 0;  ///< first vertex
    int count = 0;          ///< vertices
};

/// Particles of one blending: one draw call.
struct ParticleRun {
    bool additive = true;
    std::size_t first = 0;
    int count = 0;
};

/// The frame builder's working lists; kept with the frame lists so their capacity carries over.
struct FrameBuildWork;
struct FrameBuildWorkDeleter {
    void operator()(FrameBuildWork* work) const;
};

/// Everything one camera draws in a frame, built on the CPU from the scene (no GL needed).
struct FrameLists {
    LightSet lights;
    std::vector<GpuInstance> instances;
    std::vector<MeshBatch> opaque;
    std::vector<MeshBatch> transparent;
    /// Sprites, world text and trails, back to front by sorting order, then distance.
    std::vector<QuadVertex> quads;
    std::vector<QuadRun> quadRuns;
    std::vector<GpuParticle> particles;
    std::vector<ParticleRun> particleRuns;
    Vec3 cameraRight{1, 0, 0};
    Vec3 cameraUp{0, 1, 0};
    std::unique_ptr<FrameBuildWork, FrameBuildWorkDeleter> work;

    void Clear();
};

/// Collects what `camera` sees (its culling mask applied) from the current engine's loaded scenes.
void BuildFrameLists(const Camera& camera, TextMeshLayouts& text, FrameLists& out);

/// Appends the vertices quads[first, first + count) as sampling `texture`: sets their mode and merges them
/// into the last run when it follows on, blends alike and its sprite and glyph page agree with `texture`.
void AppendQuadRun(std::vector<QuadRun>& runs, std::vector<QuadVertex>& quads, const TextureRef& texture,
                   bool additive, std::size_t first, int count);

/// The UI's quads as triangles in pixels (z 0), with their runs.
void BuildUiLists(const UiDrawList& list, std::vector<QuadVertex>& quads, std::vector<QuadRun>& runs);

}  // namespace marbo
