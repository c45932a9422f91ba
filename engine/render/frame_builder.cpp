/*
 * Flattens the scene into the instance, vertex and light arrays that a camera's draw calls read,
 * and turns the UI's quads into the same vertex and run format. BuildFrameLists clears the output,
 * walks the world's objects and hands each active, enabled component to a Gatherer, which files it
 * in a working list. Whatever depends on the whole scene, such as the choice of point lights or
 * the back-to-front order, waits for Finish, which must follow the last Visit. Batches and runs
 * refer to their data by first index and count, so their items must stay contiguous.
 */
#include <algorithm>
#include <array>

#include "engine/core/engine.h"
#include "engine/render/blended_items.h"
#include "engine/render/camera.h"
#include "engine/render/frame_lists.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/sprite_atlas.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text_mesh.h"
#include "engine/render/trail_renderer.h"
#include "engine/ui/ui_draw_list.h"

namespace marbo {
namespace {

Vec4 ToVec4(const Color& c) {
    return {c.r, c.g, c.b, c.a};
}
Vec3 Rgb(const Color& c) {
    return {c.r, c.g, c.b};
}

/// Sorts keeping equal elements in the order they were added (their `seq`): what std::stable_sort gives,
/// without the buffer it allocates.
template <class T, class Key>
void SortInOrder(std::vector<T>& v, Key key) {
    // Equal keys fall back to seq, which is unique within a list, so the order is fully
    // determined. Without it std::sort could swap meshes at equal distance.
    std::sort(v.begin(), v.end(), [&key](const T& a, const T& b) {
        const auto ka = key(a), kb = key(b);
        return ka != kb ? ka < kb : a.seq < b.seq;
    });
}

struct PointLightCandidate {
    float distance2;
    // Here w is the plain range; FinishLights turns it into the 1 / range² that LightSet holds.
    Vec4 position;
    Vec4 color;
    std::size_t seq;
};

struct BatchKey {
    int kind;
    bool lit;
    auto operator<=>(const BatchKey&) const = default;
};
struct Pending {
    GpuInstance instance;
    Vec4 bounds;  ///< centre and radius; a negative radius for unlit instances
};
struct TransparentMesh {
    float distance;
    BatchKey key;
    MaterialBlend blend;
    Pending pending;
    std::size_t seq;
};

/// Opaque instances by batch, indexed by mesh kind and lighting in the order their batches are drawn.
constexpr std::size_t kOpaqueBatches = static_cast<std::size_t>(kMeshKindCount) * 2;
// Each mesh kind owns two neighbouring slots, unlit then lit: kind 3 lit gives 3 * 2 + 1 = 7.
// FinishMeshes reverses this with 7 / 2 = 3 and 7 % 2 = 1, so the two must change together.
std::size_t OpaqueSlot(const BatchKey& key) {
    return static_cast<std::size_t>(key.kind) * 2 + (key.lit ? 1 : 0);
}

}  // namespace

struct FrameBuildWork {
    std::array<std::vector<Pending>, kOpaqueBatches> opaque;
    std::vector<TransparentMesh> transparent;
    std::vector<PointLightCandidate> points;
    std::vector<GpuParticle> additiveParticles, blendedParticles;
    BlendedItems::Storage blended;

    // Clearing the vectors keeps their capacity for the next frame. It must happen before each
    // gathering, or the last camera's items would be drawn again.
    void Clear() {
        for (auto& list : opaque) list.clear();
        transparent.clear();
        points.clear();
        additiveParticles.clear();
        blendedParticles.clear();
        blended.Clear();
    }
};

// Defined here because delete needs the complete type, while the header only declares
// FrameBuildWork.
void FrameBuildWorkDeleter::operator()(FrameBuildWork* work) const {
    delete work;
}

namespace {

/// Collects the scene's drawn components for one camera.
class Gatherer {
  public:
    // Keeps references to its arguments, so they must outlive it. One Gatherer serves one build,
    // as m_haveSun is never reset.
    Gatherer(const Camera& camera, TextMeshLayouts& text, FrameLists& out, FrameBuildWork& work)
        : m_camera(camera),
          m_cameraPosition(camera.transform().position()),
          m_blended(camera, text, work.blended),
          m_out(out),
          m_opaque(work.opaque),
          m_transparent(work.transparent),
          m_points(work.points),
          m_additiveParticles(work.additiveParticles),
          m_blendedParticles(work.blendedParticles) {}

    // Types are matched exactly, by the address of their TypeInfo, which is what makes the
    // static_casts valid; a component of another type, even a derived one, is ignored. Lights are
    // handled before the visibility test, so the culling mask does not switch them off.
    void Visit(Component& c) {
        const TypeInfo* type = &c.Type();
        if (type == &Light::StaticType()) return AddLight(static_cast<Light&>(c));
        if (!Visible(c.gameObject())) return;
        if (type == &MeshRenderer::StaticType()) return AddMesh(static_cast<MeshRenderer&>(c));
        if (type == &ParticleSystem::StaticType()) return AddParticles(static_cast<ParticleSystem&>(c));
        if (type == &SpriteRenderer::StaticType()) return m_blended.Add(static_cast<SpriteRenderer&>(c));
        if (type == &TextMesh::StaticType()) return m_blended.Add(static_cast<TextMesh&>(c));
        if (type == &TrailRenderer::StaticType()) return m_blended.Add(static_cast<TrailRenderer&>(c));
    }

    // Lights come first because FinishMeshes assigns them to instances by their final index.
    void Finish() {
        FinishLights();
        FinishMeshes();
        m_blended.Emit(m_out.quads, m_out.quadRuns);
        // Alpha-blended particles come before additive ones, with at most one run of each. The run
        // records its start before the insertion moves the end.
        for (bool additive : {false, true}) {
            const auto& list = additive ? m_additiveParticles : m_blendedParticles;
            if (list.empty()) continue;
            m_out.particleRuns.push_back({additive, m_out.particles.size(), static_cast<int>(list.size())});
            m_out.particles.insert(m_out.particles.end(), list.begin(), list.end());
        }
    }

  private:
    // A mask of 5 (binary 101) shows layers 0 and 2. The & 31 keeps the shift within the 32 bits,
    // since a longer shift is undefined, so layer 33 tests bit 1.
    bool Visible(const GameObject& o) const {
        return (static_cast<unsigned>(m_camera.cullingMask) >> (o.layer & 31)) & 1u;
    }

    void AddMesh(MeshRenderer& r) {
        const Material& m = r.activeMaterial();
        Pending p{{r.transform().localToWorldMatrix(), ToVec4(m.color), ToVec4(m.emissionColor), {}},
                  Vec4(0, 0, 0, -1)};
        // Slots that AssignLights does not fill keep this marker.
        p.instance.lights.fill(kNoLight);
        const BatchKey key{static_cast<int>(r.mesh), m.shader == MaterialShader::Standard};
        const Mat4& w = p.instance.model;
        if (key.lit) {
            // The first three columns carry the axis scales. Taking the largest keeps the sphere
            // around an unevenly stretched mesh: scales of 1, 3 and 2 triple the radius.
            const float scale =
                std::max({glm::length(Vec3(w[0])), glm::length(Vec3(w[1])), glm::length(Vec3(w[2]))});
            p.bounds = Vec4(Vec3(w[3]), MeshBoundingRadius(r.mesh) * scale);
        }
        if (!m.isTransparent()) {
            m_opaque[OpaqueSlot(key)].push_back(p);
            return;
        }
        // Distance along the view direction, not in a straight line, so it is negative behind the
        // camera.
        const float d = glm::dot(Vec3(w[3]) - m_cameraPosition, m_camera.transform().forward());
        m_transparent.push_back({d, key, m.blend, p, m_transparent.size()});
    }

    /// Lists the point lights whose range reaches an instance's bounding sphere, nearest first.
    void AssignLights(Pending& p) const {
        // Unlit instances carry a radius of -1 and take no lights.
        if (p.bounds.w < 0.f) return;
        const LightSet& ls = m_out.lights;
        std::array<std::pair<float, int>, RenderSettings::kMaxPointLights> hits;
        int n = 0;
        for (int i = 0; i < ls.pointCount; ++i) {
            const Vec4& l = ls.positions[static_cast<size_t>(i)];
            // Two spheres are tested for overlap with squared lengths, which saves a root: range
            // 10 and radius 2 reach 12, so a light 11 away counts, as 121 < 144.
            const float reach = m_ranges[static_cast<size_t>(i)] + p.bounds.w;
            const Vec3 d = Vec3(l) - Vec3(p.bounds);
            const float d2 = glm::dot(d, d);
            if (d2 < reach * reach) hits[static_cast<size_t>(n++)] = {d2, i};
        }
        // Only the slots an instance can hold need sorting. Pairs compare by distance, then by
        // index, so a tie goes to the earlier light.
        std::partial_sort(hits.begin(), hits.begin() + std::min(n, kLightsPerInstance), hits.begin() + n);
        for (int i = 0; i < std::min(n, kLightsPerInstance); ++i)
            p.instance.lights[static_cast<size_t>(i)] =
                static_cast<std::uint8_t>(hits[static_cast<size_t>(i)].second);
    }

    void AddParticles(ParticleSystem& p) {
        if (p.particles().empty()) return;
        const bool local = p.simulationSpace == ParticleSimulationSpace::Local;
        const Mat4 model = local ? p.transform().localToWorldMatrix() : Mat4(1.f);
        const Vec3 scale = local ? p.transform().lossyScale() : Vec3(1.f);
        // A particle has a single size, so an uneven scale counts by its largest axis; abs keeps
        // mirrored objects from giving a negative size.
        const float sizeScale = std::max({std::abs(scale.x), std::abs(scale.y), std::abs(scale.z)});
        auto& out = p.additive ? m_additiveParticles : m_blendedParticles;
        for (const Particle& q : p.particles()) {
            // The fraction of life used up drives both size and fading: at t = 0.5 an
            // endSizeFactor of 0.5 gives 0.75 of the size, and fadeOut halves the alpha.
            const float t = q.age / q.lifetime;
            const Vec3 world = local ? Vec3(model * Vec4(q.position, 1.f)) : q.position;
            const float size = q.size * Lerp(1.f, p.endSizeFactor, t) * sizeScale;
            Vec4 color = ToVec4(q.color);
            if (p.fadeOut) color.w *= 1.f - t;
            out.push_back({Vec4(world, size), color});
        }
    }

    void AddLight(Light& l) {
        if (l.type == LightType::Directional) {
            // The first directional light visited becomes the sun and later ones are dropped. Its
            // forward is negated because LightSet stores the direction towards the light.
            if (!m_haveSun) {
                m_haveSun = true;
                m_out.lights.sunDirection = -l.transform().forward();
                m_out.lights.sunColor = Rgb(l.color) * l.intensity;
            }
            return;
        }
        const Vec3 p = l.transform().position();
        const Vec3 d = p - m_cameraPosition;
        // Any other light type is taken as a point light. The floor on the range keeps 1 / range²
        // from dividing by zero.
        m_points.push_back({glm::dot(d, d), Vec4(p, std::max(l.range, 1e-3f)),
                            Vec4(Rgb(l.color) * l.intensity, 1.f), m_points.size()});
    }

    void FinishMeshes() {
        for (std::size_t slot = 0; slot < kOpaqueBatches; ++slot) {
            std::vector<Pending>& list = m_opaque[slot];
            if (list.empty()) continue;
            // The batch is recorded before its instances are appended, so the current size is its
            // first index.
            m_out.opaque.push_back({static_cast<MeshKind>(slot / 2), slot % 2 == 1, MaterialBlend::Opaque,
                                    m_out.instances.size(), static_cast<int>(list.size())});
            for (Pending& p : list) {
                AssignLights(p);
                m_out.instances.push_back(p.instance);
            }
        }
        // The key is negated to draw the farthest first: distances 2 and 9 become -2 and -9, and 9
        // leads.
        SortInOrder(m_transparent, [](const TransparentMesh& t) { return -t.distance; });
        for (TransparentMesh& t : m_transparent) {
            MeshBatch* last = m_out.transparent.empty() ? nullptr : &m_out.transparent.back();
            // Only neighbours in depth order may share a batch, since merging across others would
            // break that order: box, box, sphere, box makes three batches.
            if (!last || last->kind != static_cast<MeshKind>(t.key.kind) || last->lit != t.key.lit ||
                last->blend != t.blend)
                m_out.transparent.push_back(
                    {static_cast<MeshKind>(t.key.kind), t.key.lit, t.blend, m_out.instances.size(), 0});
            m_out.transparent.back().count++;
            AssignLights(t.pending);
            m_out.instances.push_back(t.pending.instance);
        }
    }

    void FinishLights() {
        LightSet& ls = m_out.lights;
        ls.ambient = Rgb(RenderSettings::ambientLight());
        // With no directional light in the scene, the default sun from the settings stands in.
        if (!m_haveSun) {
            ls.sunDirection = RenderSettings::defaultSunDirection();
            ls.sunColor = Rgb(RenderSettings::defaultSunColor());
        }
        // The lights nearest the camera win when there are more than the quality allows.
        const int budget = RenderSettings::quality().maxLights;
        SortInOrder(m_points, [](const PointLightCandidate& c) { return c.distance2; });
        ls.pointCount = std::min(static_cast<int>(m_points.size()), budget);
        for (int i = 0; i < ls.pointCount; ++i) {
            const PointLightCandidate& c = m_points[static_cast<size_t>(i)];
            const float range = c.position.w;
            m_ranges[static_cast<size_t>(i)] = range;
            // A range of 4 is stored as 1 / 16 = 0.0625, so m_ranges keeps the plain value for
            // AssignLights.
            ls.positions[static_cast<size_t>(i)] = Vec4(Vec3(c.position), 1.f / (range * range));
            ls.colors[static_cast<size_t>(i)] = c.color;
        }
    }

    const Camera& m_camera;
    Vec3 m_cameraPosition;
    BlendedItems m_blended;
    FrameLists& m_out;
    std::array<std::vector<Pending>, kOpaqueBatches>& m_opaque;
    std::array<float, RenderSettings::kMaxPointLights> m_ranges{};
    std::vector<TransparentMesh>& m_transparent;
    std::vector<PointLightCandidate>& m_points;
    std::vector<GpuParticle>&m_additiveParticles, &m_blendedParticles;
    bool m_haveSun = false;
};

}  // namespace

void FrameLists::Clear() {
    // Resets the unused light slots to zero too, which FrameSignature relies on when it hashes the
    // whole arrays. The working lists are left alone.
    lights = LightSet{};
    instances.clear();
    opaque.clear();
    transparent.clear();
    quads.clear();
    quadRuns.clear();
    particles.clear();
    particleRuns.clear();
}

void BuildFrameLists(const Camera& camera, TextMeshLayouts& text, FrameLists& out) {
    out.Clear();
    // The camera's axes are set before the engine check, so they are valid even when the lists
    // stay empty.
    const Quat r = camera.transform().rotation();
    out.cameraRight = r * Vec3(1, 0, 0);
    out.cameraUp = r * Vec3(0, 1, 0);
    if (!Engine::HasCurrent()) return;
    // Created on the first build and then kept with the lists.
    if (!out.work) out.work.reset(new FrameBuildWork);
    out.work->Clear();
    Gatherer g(camera, text, out, *out.work);
    Engine::Current().world().ForEachObject([&](GameObject& o) {
        for (const auto& c : o.components())
            if (c->isActiveAndEnabled()) g.Visit(*c);
    });
    g.Finish();
}

void AppendQuadRun(std::vector<QuadRun>& runs, std::vector<QuadVertex>& quads, const TextureRef& texture,
                   bool additive, std::size_t first, int count) {
    if (count <= 0) return;
    const bool sprite = texture.kind == TextureRef::Kind::Sprite;
    const bool glyph = texture.kind == TextureRef::Kind::Glyph && texture.atlas;
    // A glyph without an atlas falls through to mode 0, as untextured quads do.
    const float mode = sprite ? 1.f : glyph ? 2.f : 0.f;
    for (std::size_t i = first; i < first + static_cast<std::size_t>(count); ++i) quads[i].mode = mode;
    if (!runs.empty()) {
        QuadRun& last = runs.back();
        // A run without a sprite accepts any sprite, and one without a glyph page accepts any
        // page, taking it over on the merge. That is how a picture and its label end up in one
        // run.
        const bool spriteFits = !sprite || last.sprite.empty() || last.sprite == texture.sprite;
        const bool glyphFits =
            !glyph || !last.atlas || (last.atlas == texture.atlas && last.page == texture.page);
        // The vertices must follow directly: a run with first 0 and count 6 takes only a block
        // starting at 6.
        if (spriteFits && glyphFits && last.additive == additive &&
            last.first + static_cast<size_t>(last.count) == first) {
            if (sprite && last.sprite.empty()) last.sprite = texture.sprite;
            if (glyph) {
                last.atlas = texture.atlas;
                last.page = texture.page;
            }
            last.count += count;
            return;
        }
    }
    QuadRun run;
    if (sprite) run.sprite = texture.sprite;
    if (glyph) {
        run.atlas = texture.atlas;
        run.page = texture.page;
    }
    run.additive = additive;
    run.first = first;
    run.count = count;
    runs.push_back(std::move(run));
}

void BuildUiLists(const UiDrawList& list, std::vector<QuadVertex>& quads, std::vector<QuadRun>& runs) {
    for (const UiQuad& q : list.quads) {
        Vec2 max = q.max, uvMax = q.uvMax;
        // A partial fill cuts the right side and its texture coordinate alike, so the picture is
        // cropped, not squeezed: width 200 at 0.25 leaves 50 pixels and a quarter of the texture.
        if (q.fill < 1.f) {
            const float f = Clamp01(q.fill);
            max.x = q.min.x + (q.max.x - q.min.x) * f;
            uvMax.x = q.uvMin.x + (q.uvMax.x - q.uvMin.x) * f;
        }
        // A fill of zero or less ends here too, its width being zero.
        if (max.x <= q.min.x || max.y <= q.min.y || q.color.a <= 0.f) continue;
        TextureRef tex;
        if (q.texture == UiTextureKind::GlyphPage && list.atlas) {
            tex = {TextureRef::Kind::Glyph, {}, list.atlas, q.textureIndex};
        }
        Vec2 uvMin = q.uvMin;
        if (q.texture == UiTextureKind::Sprite && q.textureIndex >= 0 &&
            q.textureIndex < static_cast<int>(list.sprites.size())) {
            const std::string& sprite = list.sprites[static_cast<size_t>(q.textureIndex)];
            // A built-in sprite is remapped to its atlas cell and the run names the atlas, so
            // different built-in sprites can share a draw call. The fill has already been cut, so
            // the crop stays in proportion within the cell.
            if (const std::optional<AtlasRect> cell = BuiltInSpriteAtlas::Find(sprite)) {
                tex = {TextureRef::Kind::Sprite, std::string(BuiltInSpriteAtlas::kName)};
                uvMin = cell->Map(uvMin);
                uvMax = cell->Map(uvMax);
            } else {
                tex = {TextureRef::Kind::Sprite, sprite};
            }
        }
        const Vec4 c(q.color.r, q.color.g, q.color.b, q.color.a);
        const QuadVertex v[4] = {{{q.min.x, q.min.y, 0}, {uvMin.x, uvMin.y}, c},
                                 {{max.x, q.min.y, 0}, {uvMax.x, uvMin.y}, c},
                                 {{max.x, max.y, 0}, {uvMax.x, uvMax.y}, c},
                                 {{q.min.x, max.y, 0}, {uvMin.x, uvMax.y}, c}};
        const std::size_t first = quads.size();
        // Two triangles share the diagonal from corner 0 to corner 2; the shared corners are
        // repeated, making six vertices.
        for (int i : {0, 1, 2, 0, 2, 3}) quads.push_back(v[i]);
        AppendQuadRun(runs, quads, tex, false, first, 6);
    }
}

}  // namespace marbo
