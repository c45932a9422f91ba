/*
 * Checks the data that drawing starts from, without opening a window: the generated mesh shapes
 * and the sprite library. The mesh test walks each kind's triangles for winding and normals. The
 * sprite tests share the library's static state, so their fixture resets it after each one; the
 * second writes its own PNG and then points the library at that folder.
 */
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/render/picture.h"
#include "engine/render/mesh_data.h"
#include "engine/render/sprite_library.h"
#include "render_fixture.h"
#include "tests/support/fresh_state_test.h"

namespace marbo {
namespace {

TEST(MeshDataTest, EveryShapeIsWoundForTheMirroredGlSpaceWithUnitNormals) {
    for (int k = 0; k < kMeshKindCount; ++k) {
        const MeshData m = MakeMesh(static_cast<MeshKind>(k));
        ASSERT_FALSE(m.indices.empty());
        ASSERT_EQ(m.indices.size() % 3, 0u);
        Vec3 centre(0);
        for (const MeshVertex& v : m.vertices) centre += v.position;
        centre /= static_cast<float>(m.vertices.size());
        for (size_t i = 0; i < m.indices.size(); i += 3) {
            const MeshVertex& a = m.vertices[m.indices[i]];
            const Vec3 b = m.vertices[m.indices[i + 1]].position, c = m.vertices[m.indices[i + 2]].position;
            // With the normal up, corners (0,0,0), (1,0,0), (0,0,1) give a cross product of
            // (0,-1,0) and a dot of -1, which passes; swapping the last two gives +1 and fails.
            const Vec3 cross = glm::cross(b - a.position, c - a.position);
            // Front faces turn clockwise in the left-handed world: their plain cross product points inward.
            EXPECT_LT(glm::dot(cross, a.normal), 0.f) << "kind " << k << " triangle " << i / 3;
            EXPECT_NEAR(glm::length(a.normal), 1.f, 1e-4f);
        }
        EXPECT_GT(MeshBoundingRadius(static_cast<MeshKind>(k)), 0.49f);
    }
    // A unit box reaches 0.5 along each axis, so its corner lies at sqrt(3 × 0.25), about 0.866.
    EXPECT_NEAR(MeshBoundingRadius(MeshKind::Box), std::sqrt(0.75f), 1e-5f);
}

class SpriteLibraryTest : public marbo::test::FreshStateTest {
  protected:
    ~SpriteLibraryTest() override { SpriteLibrary::Reset(); }
};

TEST_F(SpriteLibraryTest, BuiltInSpritesAreOneUnitPicturesWithSoftEdges) {
    for (const std::string& name : SpriteLibrary::BuiltInNames()) {
        const Sprite* s = SpriteLibrary::Find(name);
        ASSERT_NE(s, nullptr) << name;
        EXPECT_EQ(s->image.width, 128);
        EXPECT_FLOAT_EQ(static_cast<float>(s->image.width) / s->pixelsPerUnit, 1.f);
    }
    const Sprite* circle = SpriteLibrary::Find("Circle");
    // Index 3 is alpha: opaque in the middle, clear in the corner that the circle does not reach.
    EXPECT_EQ(circle->image.Pixel(64, 64)[3], 255);
    EXPECT_EQ(circle->image.Pixel(0, 0)[3], 0);
}

TEST_F(SpriteLibraryTest, PngFilesLoadFromTheRootBottomRowFirstAndNamesStayInside) {
    const std::filesystem::path root = test::RenderOutputDir() / "sprites";
    std::filesystem::create_directories(root / "ui");
    Picture img;
    img.width = 2;
    img.height = 2;
    img.rgba = {255, 0, 0,   255, 0,   255, 0,   255,   // bottom row: red, green
                0,   0, 255, 255, 255, 255, 255, 128};  // top row: blue, half-clear white
    ASSERT_EQ(SavePng(root / "ui" / "dot.png", img), "");
    SpriteLibrary::SetRoot(root);
    const Sprite* s = SpriteLibrary::Find("ui/dot");
    ASSERT_NE(s, nullptr);
    // Equal bytes also rule out flipped rows and colours multiplied by the half-clear pixel's
    // alpha.
    EXPECT_EQ(s->image.rgba, img.rgba);

    Log::BeginCapture();
    // This path leads back to the PNG just saved, so null shows that the name was refused, not
    // that the file was missing.
    EXPECT_EQ(SpriteLibrary::Find("../sprites/ui/dot"), nullptr);
    EXPECT_EQ(SpriteLibrary::Find("/etc/passwd"), nullptr);
    Log::EndCapture();
    EXPECT_TRUE(Log::Contains(LogLevel::Warning, "No sprite named \"/etc/passwd\""));
    EXPECT_FALSE(IsSafeSpriteName("a/../../b"));
    EXPECT_TRUE(IsSafeSpriteName("menu/button blue"));

    // Copied before Add, because s points at the very sprite that Add replaces in place.
    const std::uint64_t before = s->version;
    const Sprite& replaced = SpriteLibrary::Add("ui/dot", img, 50.f);
    EXPECT_EQ(&replaced, s) << "a replaced sprite keeps its address";
    EXPECT_GT(replaced.version, before);
}

}  // namespace
}  // namespace marbo
