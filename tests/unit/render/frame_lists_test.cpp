/*
 * Builds the draw lists for small scenes on the CPU and checks them as plain data, with no window
 * or GL context. A test sets up objects, calls Build, and reads the result: batches and quad runs
 * are ranges, given by a first index and a count, into shared arrays of instances and vertices.
 * Lights sit in one table that the instances refer to by index. The fixture refills the same lists
 * on each build, so a reference kept from an earlier build shows the newest contents.
 */
#include "engine/render/frame_lists.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/render/sprite_atlas.h"
#include "engine/render/sprite_library.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text_mesh.h"
#include "engine/render/text_mesh_layouts.h"
#include "engine/render/trail_renderer.h"
#include "engine/ui/ui_draw_list.h"
#include "render_fixture.h"
#include "tests/support/fresh_state_test.h"

namespace marbo {
namespace {

using test::MakeBox;

/// What the renderer would draw for the main camera, built without GL.
class FrameListsTest : public marbo::test::FreshStateTest {
  protected:
    // Render settings are global, so they are reset before and after each test; otherwise a
    // quality source set by one test would still apply in the next.
    FrameListsTest() {
        RenderSettings::Reset();
        camera = test::MakeIsometricCamera({0, 0, 0});
    }
    ~FrameListsTest() override { RenderSettings::Reset(); }
    const FrameLists& Build() {
        BuildFrameLists(*camera, layouts, lists);
        return lists;
    }
    Light* MakeLight(Vec3 at, float range, Color color = {1, 1, 1, 1}) {
        GameObject* o = GameObject::Create("Lamp");
        o->transform().SetPosition(at);
        auto* l = o->AddComponent<Light>();
        l->range = range;
        l->color = color;
        return l;
    }

    // Declared first, so the engine exists before the constructor body creates the camera object
    // and is destroyed after the other members.
    Engine engine;
    Camera* camera = nullptr;
    TextMeshLayouts layouts;
    FrameLists lists;
};

TEST_F(FrameListsTest, ABoardOfOneShapeIsOneBatchWhateverItsColours) {
    // Three hundred tiles in rows of twenty differ in colour, and every third one glows. Colours
    // are stored per instance, so none of this may split the batch.
    for (int i = 0; i < 300; ++i)
        MakeBox("Tile", {i % 20, 0, i / 20}, Color::FromBytes(i % 255, 40, 60),
                i % 3 ? Color{0, 0, 0, 1} : Color{255, 0, 164, 1});
    MeshRenderer* gem = MakeBox("Diamond", {0, 1, 0}, {0, 1, 1, 1});
    gem->mesh = MeshKind::Diamond;
    MeshRenderer* flat = MakeBox("Flat", {0, 2, 0}, {1, 1, 1, 1});
    flat->material()->shader = MaterialShader::Unlit;
    // This box and the next two are left out for three different reasons: a disabled renderer, an
    // inactive object and a layer the camera masks out. That leaves 300 tiles, the diamond and the
    // unlit box, which makes 302 instances in three batches.
    MeshRenderer* off = MakeBox("Off", {0, 3, 0}, {1, 1, 1, 1});
    off->SetEnabled(false);
    MakeBox("Hidden", {0, 4, 0}, {1, 1, 1, 1})->gameObject().SetActive(false);
    MakeBox("OtherLayer", {0, 5, 0}, {1, 1, 1, 1})->gameObject().layer = 5;
    // Clears bit 5 only, so every other layer stays visible.
    camera->cullingMask = ~(1 << 5);

    const FrameLists& l = Build();
    ASSERT_EQ(l.opaque.size(), 3u);
    EXPECT_EQ(l.instances.size(), 302u);
    // The unlit box makes a second batch of the same mesh kind, so the search has to ask for the
    // lit one.
    const auto boxes = std::find_if(l.opaque.begin(), l.opaque.end(),
                                    [](const MeshBatch& b) { return b.kind == MeshKind::Box && b.lit; });
    ASSERT_NE(boxes, l.opaque.end());
    EXPECT_EQ(boxes->count, 300);
    // Tile 3 glows because 3 % 3 is 0. Finding it at offset 3 needs the batch to keep creation
    // order, and the value 255 shows that emission isn't clamped to one.
    EXPECT_EQ(l.instances[boxes->first + 3].emission, Vec4(255, 0, 164, 1));
}

TEST_F(FrameListsTest, BlendedMeshesComeAfterOpaqueOnesFarthestFirst) {
    MakeBox("Solid", {0, 0, 0}, {1, 1, 1, 1});
    // The half alpha is what makes these blended. They are created in neither near-to-far nor
    // far-to-near order, so only real sorting gives the expected result.
    for (float z : {2.f, -4.f, 0.f}) MakeBox("Glass", {0, 0, z}, {1, 1, 1, 0.5f});
    const FrameLists& l = Build();
    ASSERT_EQ(l.opaque.size(), 1u);
    ASSERT_EQ(l.transparent.size(), 1u);
    ASSERT_EQ(l.transparent[0].count, 3);
    // The camera stands on the +z side: z = −4 is farthest.
    std::vector<float> order;
    // Column 3 of the model matrix is the translation, so its z tells which box an instance
    // belongs to.
    for (int i = 0; i < 3; ++i)
        order.push_back(l.instances[l.transparent[0].first + static_cast<size_t>(i)].model[3].z);
    EXPECT_EQ(order, (std::vector<float>{-4.f, 0.f, 2.f}));
}

TEST_F(FrameListsTest, EachInstanceListsOnlyTheLightsThatReachItNearestFirst) {
    MeshRenderer* near = MakeBox("Near", {0, 0, 0}, {1, 1, 1, 1});
    MakeBox("Far", {40, 0, 0}, {1, 1, 1, 1});
    // The near box is 1.5 and 2.5 units from the first two lights, both within their range of 3.
    // The third light is 20 units from either box and reaches neither, though it still takes a
    // place in the table.
    MakeLight({0, 1.5f, 0}, 3.f);
    MakeLight({2.5f, 0, 0}, 3.f);
    MakeLight({20, 0, 0}, 3.f);
    const FrameLists& l = Build();
    ASSERT_EQ(l.lights.pointCount, 3);
    const GpuInstance* nearInst = nullptr;
    const GpuInstance* farInst = nullptr;
    // Only the near box stands at x = 0, so the position tells the two instances apart.
    for (const GpuInstance& i : l.instances) (i.model[3].x == 0 ? nearInst : farInst) = &i;
    ASSERT_TRUE(nearInst && farInst);
    const auto lightAt = [&](int slot) {
        // A slot holds an index into the light table, not a light. Unused slots hold kNoLight,
        // which must be checked before indexing.
        return Vec3(l.lights.positions[nearInst->lights[static_cast<size_t>(slot)]]);
    };
    EXPECT_EQ(lightAt(0), Vec3(0, 1.5f, 0));
    EXPECT_EQ(lightAt(1), Vec3(2.5f, 0, 0));
    EXPECT_EQ(nearInst->lights[2], kNoLight);
    EXPECT_EQ(farInst->lights[0], kNoLight);
    // All three lights have range 3, so this holds whichever of them comes first in the table.
    EXPECT_FLOAT_EQ(l.lights.positions[0].w, 1.f / 9.f) << "w carries 1 / range²";
    (void)near;
}

TEST_F(FrameListsTest, TheQualityKeepsTheLightsNearestTheCameraAndADirectionalLightIsTheSun) {
    // The red value is the light's number, so the colours left in the table show which lights were
    // kept and in what order.
    for (int i = 0; i < 10; ++i)
        MakeLight({-static_cast<float>(i) * 3.f, 0, 0}, 2.f, {static_cast<float>(i), 0, 0, 1});
    RenderSettings::SetQualitySource([] {
        RenderQuality q;
        q.maxLights = 4;
        return q;
    });
    GameObject* sun = GameObject::Create("Sun");
    sun->transform().SetEulerAngles({90, 0, 0});  // facing straight down
    Light* s = sun->AddComponent<Light>();
    s->type = LightType::Directional;
    s->color = {1, 0.5f, 0.25f, 1};
    s->intensity = 2.f;
    const FrameLists& l = Build();
    // The sun is held apart from the point lights and takes none of the four places.
    ASSERT_EQ(l.lights.pointCount, 4);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(l.lights.colors[static_cast<size_t>(i)].x, static_cast<float>(i));
    // The light faces down but the stored direction points up: it runs from the scene towards the
    // sun.
    EXPECT_NEAR(glm::distance(l.lights.sunDirection, Vec3(0, 1, 0)), 0.f, 1e-5f);
    // The stored colour is already multiplied by the intensity: (1, 0.5, 0.25) times 2.
    EXPECT_EQ(l.lights.sunColor, Vec3(2, 1, 0.5f));
}

TEST_F(FrameListsTest, SpritesTextAndTrailsShareTheBlendedStreamInDrawingOrder) {
    auto* sprite = GameObject::Create("Star")->AddComponent<SpriteRenderer>();
    sprite->sprite = "Star";
    sprite->sortingOrder = 2;
    auto* label = GameObject::Create("Label")->AddComponent<TextMesh>();
    label->text = "Hi";
    label->anchor = TextAnchor::MiddleCenter;
    label->gameObject().transform().SetPosition({1, 1, 1});
    auto* trail = GameObject::Create("Trail")->AddComponent<TrailRenderer>();
    // With no minimum distance, the short steps below aren't dropped for being too close together.
    trail->minVertexDistance = 0.f;
    for (int i = 0; i < 5; ++i) {
        trail->transform().SetPosition({static_cast<float>(i), 0, 0});
        trail->Sample(0.1 * i);
    }
    const FrameLists& l = Build();
    // One sprite, one glyph page and plain colour fit in one run: one draw call, each vertex saying what
    // it samples.
    ASSERT_EQ(l.quadRuns.size(), 1u);
    EXPECT_EQ(l.quadRuns[0].sprite, BuiltInSpriteAtlas::kName) << "built-in sprites come from one atlas";
    ASSERT_NE(l.quadRuns[0].atlas, nullptr) << "needs the latin font";
    ASSERT_EQ(l.quads.size(), std::size_t(l.quadRuns[0].count));
    // A quad is six vertices: the sprite takes 6 and the two glyphs 12, so the trail must account
    // for the other n - 18. The size is copied because later builds refill the list. Mode 0 is
    // plain colour, 1 samples the sprite and 2 the glyph page.
    const std::size_t n = l.quads.size();
    for (std::size_t i = n - 6; i < n; ++i)
        EXPECT_EQ(l.quads[i].mode, 1.f) << "the highest sorting order comes last, sampling its sprite";
    std::vector<std::size_t> glyphs;
    for (std::size_t i = 0; i < n; ++i)
        if (l.quads[i].mode == 2.f) glyphs.push_back(i);
    EXPECT_EQ(glyphs.size(), 12u) << "two glyphs";
    EXPECT_EQ(
        std::count_if(l.quads.begin(), l.quads.end(), [](const QuadVertex& v) { return v.mode == 0.f; }),
        std::ptrdiff_t(n - 18))
        << "the trail samples nothing";
    // Centred on its object: the glyph corners straddle the object's position.
    Vec3 lo(1e9f), hi(-1e9f);
    for (std::size_t i : glyphs) {
        lo = glm::min(lo, l.quads[i].position);
        hi = glm::max(hi, l.quads[i].position);
    }
    EXPECT_NEAR((lo.x + hi.x) * 0.5f, 1.f, 0.05f);
    EXPECT_NEAR((lo.y + hi.y) * 0.5f, 1.f, 0.1f);
    EXPECT_GT(hi.x - lo.x, 0.5f) << "em height 1.3 units at the default size";

    trail->SetEnabled(false);
    // Without the trail, 12 glyph vertices and 6 sprite vertices are left.
    EXPECT_EQ(Build().quads.size(), 18u);

    // Another built-in shares the atlas; a picture of its own starts a new run.
    auto* other = GameObject::Create("Ring")->AddComponent<SpriteRenderer>();
    other->sprite = "Ring";
    other->sortingOrder = 3;
    EXPECT_EQ(Build().quadRuns.size(), 1u);
    Picture own;
    own.width = own.height = 2;
    // Two by two pixels of four bytes each, all opaque white.
    own.rgba.assign(16, 255);
    SpriteLibrary::Add("Own", own);
    other->sprite = "Own";
    // The added picture isn't in the built-in atlas, so it can't share the first run. Its sorting
    // order of 3 puts it last, in run 1.
    ASSERT_EQ(Build().quadRuns.size(), 2u);
    EXPECT_EQ(Build().quadRuns[1].sprite, "Own");
}

TEST_F(FrameListsTest, TheUiListKeepsItsOrderAndMergesQuadsThatShareTheirTextures) {
    UiDrawList ui;
    ui.sprites = {"Circle"};
    auto quad = [](Vec2 min, Vec2 max, UiTextureKind kind, int index) {
        UiQuad q;
        q.min = min;
        q.max = max;
        q.texture = kind;
        q.textureIndex = index;
        return q;
    };
    ui.quads = {
        quad({0, 0}, {10, 10}, UiTextureKind::None, 0), quad({10, 0}, {20, 10}, UiTextureKind::None, 0),
        quad({0, 0}, {100, 50}, UiTextureKind::Sprite, 0), quad({5, 5}, {6, 6}, UiTextureKind::None, 0)};
    // Only the sprite quad is cut. Both its position and its texture coordinates must shrink, or
    // the picture would be squeezed into the left half.
    ui.quads[2].fill = 0.5f;
    std::vector<QuadVertex> quads;
    std::vector<QuadRun> runs;
    BuildUiLists(ui, quads, runs);
    ASSERT_EQ(runs.size(), 1u) << "plain quads and one sprite draw in one call";
    // Four quads of six vertices each.
    EXPECT_EQ(runs[0].count, 24);
    EXPECT_EQ(runs[0].sprite, BuiltInSpriteAtlas::kName);
    // The sprite's corners map into its cell of the atlas.
    const std::optional<AtlasRect> cell = BuiltInSpriteAtlas::Find("Circle");
    ASSERT_TRUE(cell);
    // Quad 2 starts at vertex 12 with its minimum corner, and vertex 14 is the opposite corner.
    // Vertex 18 starts the plain quad drawn over the sprite.
    EXPECT_EQ(quads[12].uv, cell->min);
    EXPECT_FLOAT_EQ(quads[14].uv.y, cell->max.y);
    EXPECT_FLOAT_EQ(quads[14].uv.x, cell->Map({0.5f, 0}).x) << "half filled";
    EXPECT_EQ(quads[12].mode, 1.f);
    EXPECT_EQ(quads[18].mode, 0.f);
    float right = 0.f;
    // The full quad is 100 wide, so half a fill ends at x = 50.
    for (std::size_t i = 12; i < 18; ++i) right = std::max(right, quads[i].position.x);
    EXPECT_FLOAT_EQ(right, 50.f) << "a half-filled image shows its left half";
}

TEST_F(FrameListsTest, TrailPointsFollowTheObjectAndAgeOut) {
    auto* trail = GameObject::Create("Trail")->AddComponent<TrailRenderer>();
    trail->time = 0.5f;
    trail->minVertexDistance = 0.25f;
    trail->Sample(0.0);
    trail->transform().SetPosition({0.1f, 0, 0});
    // The object has moved 0.1, less than the 0.25 needed for a new point. The next sample is 1
    // unit away and adds one.
    trail->Sample(0.1);
    EXPECT_EQ(trail->points().size(), 1u) << "moved less than the minimum distance";
    trail->transform().SetPosition({1, 0, 0});
    trail->Sample(0.2);
    ASSERT_EQ(trail->points().size(), 2u);
    trail->emitting = false;
    // Points live for 0.5 seconds. At 0.65 the one from time 0 is gone and the one from 0.2 is
    // 0.45 old; at 0.8 that one is 0.6 old and goes too. Emission is off, so nothing replaces
    // them.
    trail->Sample(0.65);
    EXPECT_EQ(trail->points().size(), 1u);
    trail->Sample(0.8);
    EXPECT_TRUE(trail->points().empty());
}

}  // namespace
}  // namespace marbo
