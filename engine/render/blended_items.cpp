/*
 * Turns sprites, world texts and trails into one list of triangles in drawing order. The Add
 * methods record a sorting order, a distance and a pointer to the source; Emit sorts these records
 * and then builds the geometry for each source in turn. Vertices go to one list, and each piece is
 * described to AppendQuadRun by its texture, blend mode, first vertex and vertex count. The
 * records hold raw pointers, so the sources must stay alive and unmoved until Emit returns.
 */
#include "engine/render/blended_items.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_atlas.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text_mesh.h"
#include "engine/render/text_mesh_layouts.h"
#include "engine/render/trail_renderer.h"
#include "engine/time/time.h"

namespace marbo {
namespace {

void PushQuad(std::vector<QuadVertex>& out, const Vec3 (&corner)[4], const Vec2 (&uv)[4], const Vec4& color) {
    // Corners go round the quad, so 0-1-2 and 0-2-3 are its two triangles, split along the
    // diagonal from 0 to 2.
    for (int i : {0, 1, 2, 0, 2, 3}) out.push_back({corner[i], uv[i], color});
}

Vec4 ToVec4(const Color& c) {
    return {c.r, c.g, c.b, c.a};
}

}  // namespace

// The lists are borrowed and not emptied here or in Emit, so the caller must clear the storage
// before gathering a new frame. The camera's position and direction are read once, which gives all
// items the same viewpoint.
BlendedItems::BlendedItems(const Camera& camera, TextMeshLayouts& text, Storage& storage)
    : m_camera(camera),
      m_text(text),
      m_cameraPosition(camera.transform().position()),
      m_cameraForward(camera.transform().forward()),
      m_items(storage.items),
      m_trailPoints(storage.trailPoints) {}

float BlendedItems::Distance(const Vec3& world) const {
    // Measures depth along the view direction, not straight-line distance. From the origin with
    // forward (0, 0, 1), the point (3, 0, 4) is at 4, not 5.
    return glm::dot(world - m_cameraPosition, m_cameraForward);
}

void BlendedItems::Add(const SpriteRenderer& s) {
    m_items.push_back({s.sortingOrder, Distance(s.transform().position()), &s, Item::Kind::Sprite});
}

void BlendedItems::Add(const TextMesh& t) {
    // Text has no sorting order of its own here: it sorts as order 0 among sprites and trails.
    m_items.push_back({0, Distance(t.transform().position()), &t, Item::Kind::Text});
}

void BlendedItems::Add(const TrailRenderer& t) {
    // EmitTrail reads the last point, so a trail without points must not get in.
    if (t.points().empty()) return;
    m_items.push_back({t.sortingOrder, Distance(t.transform().position()), &t, Item::Kind::Trail});
}

void BlendedItems::Emit(std::vector<QuadVertex>& quads, std::vector<QuadRun>& runs) {
    // Equal items keep the order they were gathered in (the index breaks ties): a stable sort without the
    // buffer std::stable_sort allocates.
    for (std::size_t i = 0; i < m_items.size(); ++i) m_items[i].seq = i;
    // A lower sorting order is drawn first whatever the distance; within one order the farther
    // item comes first, so that nearer ones blend over it. With (order, distance) pairs (0, 5),
    // (1, 9) and (0, 8), the result is (0, 8), (0, 5), (1, 9).
    std::sort(m_items.begin(), m_items.end(), [](const Item& a, const Item& b) {
        if (a.order != b.order) return a.order < b.order;
        if (a.distance != b.distance) return a.distance > b.distance;
        return a.seq < b.seq;
    });
    for (const Item& item : m_items) {
        // The kind is the only record of the type behind the untyped pointer, so each Add must
        // store the kind that matches its source.
        switch (item.kind) {
            case Item::Kind::Sprite:
                EmitSprite(*static_cast<const SpriteRenderer*>(item.source), quads, runs);
                break;
            case Item::Kind::Text:
                EmitText(*static_cast<const TextMesh*>(item.source), quads, runs);
                break;
            case Item::Kind::Trail:
                EmitTrail(*static_cast<const TrailRenderer*>(item.source), quads, runs);
                break;
        }
    }
}

void BlendedItems::EmitSprite(const SpriteRenderer& s, std::vector<QuadVertex>& quads,
                              std::vector<QuadRun>& runs) const {
    const Material& m = s.activeMaterial();
    const Vec2 half = s.size() * 0.5f;
    const Mat4 model = s.transform().localToWorldMatrix();
    // Corners run bottom left, bottom right, top right, top left, and the texture coordinates
    // below must keep the same order.
    const Vec3 corner[4] = {
        Vec3(model * Vec4(-half.x, -half.y, 0, 1)), Vec3(model * Vec4(half.x, -half.y, 0, 1)),
        Vec3(model * Vec4(half.x, half.y, 0, 1)), Vec3(model * Vec4(-half.x, half.y, 0, 1))};
    // A flip swaps texture coordinates and leaves the corners alone: flipX gives u0 = 1 and u1 =
    // 0.
    const float u0 = s.flipX ? 1.f : 0.f, u1 = 1.f - u0, v0 = s.flipY ? 1.f : 0.f, v1 = 1.f - v0;
    Vec2 uv[4] = {{u0, v0}, {u1, v0}, {u1, v1}, {u0, v1}};
    // The sprite's own image wins; the material's texture is used only when no sprite is named.
    const std::string& name = s.sprite.empty() ? m.mainTexture : s.sprite;
    const std::optional<AtlasRect> cell = name.empty() ? std::nullopt : BuiltInSpriteAtlas::Find(name);
    // Mapping into the atlas cell comes after the flip, so a flipped sprite still stays within its
    // own cell.
    if (cell)
        for (Vec2& c : uv) c = cell->Map(c);
    // Tint and material colour multiply, then emission is added to the colour but not to alpha. A
    // red of 0.5 * 0.5 + 0.25 gives 0.5.
    const Vec4 color(s.color.r * m.color.r + m.emissionColor.r, s.color.g * m.color.g + m.emissionColor.g,
                     s.color.b * m.color.b + m.emissionColor.b, s.color.a * m.color.a);
    const std::size_t first = quads.size();
    PushQuad(quads, corner, uv, color);
    TextureRef tex;
    // Sprites found in the atlas all name the atlas as their texture; others name their own image,
    // and a sprite with no name keeps the default reference.
    if (!name.empty()) tex = {TextureRef::Kind::Sprite, cell ? std::string(BuiltInSpriteAtlas::kName) : name};
    AppendQuadRun(runs, quads, tex, m.blend == MaterialBlend::Additive, first, 6);
}

void BlendedItems::EmitText(const TextMesh& t, std::vector<QuadVertex>& quads,
                            std::vector<QuadRun>& runs) const {
    if (t.text.empty()) return;
    const TextMeshLayouts::Laid laid = m_text.Get(t);
    if (!laid.layout || laid.layout->quads.empty()) return;
    const Mat4 model = t.transform().localToWorldMatrix();
    // Glyph positions are in layout pixels: at 0.01 units per pixel, an edge at 32 lies 0.32 units
    // from the text's origin.
    const float k = laid.unitsPerPixel;
    const Vec4 color = ToVec4(t.color);
    for (const GlyphQuad& g : laid.layout->quads) {
        const Vec3 corner[4] = {Vec3(model * Vec4(g.left * k, g.bottom * k, 0, 1)),
                                Vec3(model * Vec4(g.right * k, g.bottom * k, 0, 1)),
                                Vec3(model * Vec4(g.right * k, g.top * k, 0, 1)),
                                Vec3(model * Vec4(g.left * k, g.top * k, 0, 1))};
        const Vec2 uv[4] = {
            {g.uvLeft, g.uvBottom}, {g.uvRight, g.uvBottom}, {g.uvRight, g.uvTop}, {g.uvLeft, g.uvTop}};
        const std::size_t first = quads.size();
        PushQuad(quads, corner, uv, color);
        // Added glyph by glyph because the glyphs of one text may lie on different atlas pages.
        AppendQuadRun(runs, quads, {TextureRef::Kind::Glyph, {}, &m_text.atlas(), g.page}, false, first, 6);
    }
}

void BlendedItems::EmitTrail(const TrailRenderer& t, std::vector<QuadVertex>& quads,
                             std::vector<QuadRun>& runs) const {
    const double now = Time::timeAsDouble();
    std::vector<TrailRenderer::Point>& pts = m_trailPoints;
    // Works on a scratch copy, since a point may be added below and the trail itself must not
    // change. The buffer is shared by all trails and is overwritten for each one.
    pts.assign(t.points().begin(), t.points().end());
    const Vec3 head = t.transform().position();
    // Joins the ribbon to the object's present position. A head almost on top of the last point is
    // left out, as it would add a segment of nearly no length.
    if (t.emitting && glm::distance(pts.back().position, head) > 1e-4f) pts.push_back({head, now});
    if (pts.size() < 2) return;
    const Material& m = t.activeMaterial();
    // Keeps the age division below from dividing by zero.
    const float life = std::max(t.time, 1e-4f);
    // Finds the two border points and the colour at one trail point. The direction is taken from
    // the neighbours on both sides, or from the point itself and its one neighbour at an end, and
    // the width is laid across both that direction and the line to the camera, so the ribbon turns
    // its face to the viewer.
    auto edge = [&](size_t i, Vec3& left, Vec3& right, Vec4& color) {
        const Vec3 prev = pts[i > 0 ? i - 1 : i].position,
                   next = pts[i + 1 < pts.size() ? i + 1 : i].position;
        Vec3 along = next - prev;
        // Neighbours at the same place give no direction, so an arbitrary one stands in.
        if (glm::dot(along, along) < 1e-12f) along = Vec3(1, 0, 0);
        const Vec3 toCamera = m_cameraPosition - pts[i].position;
        Vec3 side = glm::cross(along, toCamera);
        // When the trail points straight at the camera, the cross product vanishes and could not
        // be normalized; the world's up axis replaces the view line.
        if (glm::dot(side, side) < 1e-12f) side = glm::cross(along, Vec3(0, 1, 0));
        // Age runs from 0 for a new point to 1 at the end of its life. With a life of 2 s, a point
        // 0.5 s old has age 0.25; a width going from 1 to 0 is then 0.75, or 0.375 to each side.
        const float age = Clamp01(static_cast<float>((now - pts[i].time) / life));
        const float width = Lerp(t.startWidth, t.endWidth, age);
        side = glm::normalize(side) * (width * 0.5f);
        left = pts[i].position - side;
        right = pts[i].position + side;
        const Color c{Lerp(t.startColor.r, t.endColor.r, age), Lerp(t.startColor.g, t.endColor.g, age),
                      Lerp(t.startColor.b, t.endColor.b, age), Lerp(t.startColor.a, t.endColor.a, age)};
        color = Vec4(c.r * m.color.r + m.emissionColor.r, c.g * m.color.g + m.emissionColor.g,
                     c.b * m.color.b + m.emissionColor.b, c.a * m.color.a);
    };
    const std::size_t first = quads.size();
    Vec3 l0, r0, l1, r1;
    Vec4 c0, c1;
    edge(0, l0, r0, c0);
    for (size_t i = 1; i < pts.size(); ++i) {
        edge(i, l1, r1, c1);
        quads.insert(quads.end(), {{l0, {0, 0}, c0},
                                   {r0, {0, 1}, c0},
                                   {r1, {1, 1}, c1},
                                   {l0, {0, 0}, c0},
                                   {r1, {1, 1}, c1},
                                   {l1, {1, 0}, c1}});
        // The far edge becomes the next segment's near edge, so segments meet without a gap and
        // each edge is computed once.
        l0 = l1;
        r0 = r1;
        c0 = c1;
    }
    // The whole ribbon is one run: n points give (n - 1) * 6 vertices.
    AppendQuadRun(runs, quads, {}, m.blend == MaterialBlend::Additive, first,
                  static_cast<int>(quads.size() - first));
}

}  // namespace marbo
