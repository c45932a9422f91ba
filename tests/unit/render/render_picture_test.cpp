/*
 * Builds small scenes, draws them offscreen and judges the result by the colours of chosen pixels.
 * The fixture opens the renderer and camera first; a test then adds its objects, calls Draw to run
 * one frame and read the picture back, and uses At to find the pixel that shows a world point. At
 * projects through the camera as it stands when called, so the camera must not move after Draw.
 * The last two tests do without the fixture and make their own window or engine. Where no GL
 * context can be made, tests skip instead of failing.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/render/picture.h"
#include "engine/render/particle_system.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text_mesh.h"
#include "render_fixture.h"
#include "tests/support/fresh_state_test.h"

namespace marbo {
namespace {

using test::MakeBox;

constexpr int kWidth = 320, kHeight = 240;
const Color kBackground = Color::FromBytes(10, 12, 24);

struct Rgb {
    int r, g, b;
};

/// Pictures of small scenes drawn offscreen, checked at pixels found by projecting world points.
class RenderPictureTest : public marbo::test::FreshStateTest {
  protected:
    // GTEST_SKIP returns from here and keeps the test body from running, so a body may use
    // renderer and camera without a null check. The settings are static and outlive the fixture,
    // hence a reset both here and in TearDown.
    void SetUp() override {
        FreshStateTest::SetUp();
        RenderSettings::Reset();
        std::string why;
        renderer = test::MakeRenderer(engine, kWidth, kHeight, &why);
        if (!renderer) {
            GTEST_SKIP() << "no GL context: " << why;
        }
        camera = test::MakeIsometricCamera({0, 0, 0});
    }
    void TearDown() override { RenderSettings::Reset(); }

    /// The board: 7 × 7 dark tiles, half a unit thick with their tops at y 0, some glowing.
    void MakeBoard(Color tile = kTile) {
        for (int x = -3; x <= 3; ++x)
            for (int z = -3; z <= 3; ++z)
                tiles[x + 3][z + 3] = MakeBox("Tile", {x, -0.25f, z}, tile, {0, 0, 0, 1}, {0.9f, 0.5f, 0.9f});
    }
    // Takes the tile's world coordinates, -3 to 3 on both axes; adding 3 gives the index, so tile
    // (-2, 0) is tiles[1][3]. Null until MakeBoard has run.
    MeshRenderer* TileAt(int x, int z) { return tiles[x + 3][z + 3]; }
    // Runs one frame and returns its pixels; an empty name just leaves out the PNG. Whatever the
    // picture should show, UI quads included, must be in place before the call.
    Picture Draw(const std::string& file) {
        engine.Frame(1.f / 60);
        if (!file.empty()) {
            EXPECT_EQ(renderer->SavePng(test::RenderOutputDir() / file), "");
        }
        return renderer->ReadPixels();
    }
    // The clamp keeps the read inside the picture: a point projected to x = 325 reads column 319,
    // so an off-screen point yields an edge colour, not an error.
    Rgb At(const Picture& img, Vec3 world) const {
        const Vec3 s = camera->WorldToScreenPoint(world);
        const int x = std::clamp(static_cast<int>(s.x), 0, img.width - 1);
        const int y = std::clamp(static_cast<int>(s.y), 0, img.height - 1);
        const std::uint8_t* p = img.Pixel(x, y);
        return {p[0], p[1], p[2]};
    }
    // The numbers must match the background that MakeIsometricCamera sets. One step per channel is
    // allowed for rounding, so red 9 to 11 passes.
    static bool IsBackground(Rgb c) {
        return std::abs(c.r - 10) <= 1 && std::abs(c.g - 12) <= 1 && std::abs(c.b - 24) <= 1;
    }

    static constexpr Color kTile{40 / 255.f, 40 / 255.f, 60 / 255.f, 1.f};
    Engine engine;
    Renderer* renderer = nullptr;
    Camera* camera = nullptr;
    MeshRenderer* tiles[7][7] = {};
};

TEST_F(RenderPictureTest, GlowingBoardShowsItsColoursInAFewDrawCalls) {
    MakeBoard();
    // Glow colours as the level scripts give them: intensities, not 0..1 values.
    TileAt(-2, 0)->material()->SetColor("_EmissionColor", {255, 0, 164, 1});
    TileAt(0, -2)->material()->SetColor("_EmissionColor", {250, 150, 0, 1});
    TileAt(2, 0)->material()->SetColor("_EmissionColor", {0, 50, 240, 1});
    MakeBox("Player", {0, 0.5f, 0}, Color::FromBytes(240, 240, 255));
    GameObject* lamp = GameObject::Create("Lamp");
    lamp->transform().SetPosition({0, 1.5f, 2});
    // A range of 3 takes in the tile top straight below, 1.5 away, but not the plain tile at (-2,
    // 0, -2), about 4.7 away. The comparison of those two further down depends on it.
    lamp->AddComponent<Light>()->range = 3.f;

    const Picture img = Draw("glow_board.png");
    ASSERT_EQ(img.width, kWidth);
    ASSERT_EQ(img.height, kHeight);
    EXPECT_TRUE(IsBackground({img.Pixel(2, 2)[0], img.Pixel(2, 2)[1], img.Pixel(2, 2)[2]}));
    int drawn = 0;
    for (int y = 0; y < img.height; ++y)
        for (int x = 0; x < img.width; ++x)
            drawn += !IsBackground({img.Pixel(x, y)[0], img.Pixel(x, y)[1], img.Pixel(x, y)[2]});
    EXPECT_GT(drawn, kWidth * kHeight / 10) << "the board covers a good part of the picture";

    const Rgb pink = At(img, {-2, 0, 0});
    EXPECT_GE(pink.r, 240);
    EXPECT_LT(pink.g, 90) << "glows keep their hue instead of turning white";
    EXPECT_GT(pink.b, 150);
    const Rgb amber = At(img, {0, 0, -2});
    EXPECT_GE(amber.r, 240);
    EXPECT_GT(amber.g, 130);
    EXPECT_LT(amber.g, 210);
    EXPECT_LT(amber.b, 90);
    const Rgb blue = At(img, {2, 0, 0});
    EXPECT_GE(blue.b, 240);
    EXPECT_LT(blue.r, 90);
    EXPECT_LT(blue.g, 140);

    const Rgb plain = At(img, {-2, 0, -2});
    EXPECT_LT(std::max({plain.r, plain.g, plain.b}), 110);
    EXPECT_FALSE(IsBackground(plain));
    const Rgb lit = At(img, {0, 0, 2});
    EXPECT_GT(lit.r + lit.g + lit.b, plain.r + plain.g + plain.b + 30) << "the lamp lights the tile under it";
    // The unit box is centred at y 0.5, so y 1 is the middle of its top face.
    const Rgb player = At(img, {0, 1.f, 0});
    EXPECT_GT(std::min({player.r, player.g, player.b}), 170);

    EXPECT_LE(renderer->stats().drawCalls, 2) << "one instanced call for every box";
    EXPECT_EQ(renderer->stats().meshInstances, 49 + 1);
}

TEST_F(RenderPictureTest, SpritesTextParticlesAndTheUiShowWhereTheyShould) {
    MakeBoard();
    auto* sprite = GameObject::Create("Star")->AddComponent<SpriteRenderer>();
    sprite->sprite = "Square";
    sprite->color = {0, 1, 0, 1};
    sprite->transform().SetPosition({-2, 1, 2});
    // The yaw equals the camera's and the pitch is near its 43 degrees or so, which turns the
    // sprite almost square to the view.
    sprite->transform().SetEulerAngles({35, 225, 0});
    auto* text = GameObject::Create("Label")->AddComponent<TextMesh>();
    text->text = "MMMM";
    text->anchor = TextAnchor::MiddleCenter;
    text->color = {1, 1, 0, 1};
    text->characterSize = 0.4f;
    text->transform().SetPosition({2, 1, -2});
    text->transform().SetEulerAngles({35, 225, 0});
    auto* fx = GameObject::Create("Fx")->AddComponent<ParticleSystem>();
    // With no speed, no radius and no steady rate, the burst's five particles stay stacked on the
    // object's position, so one projected point is enough to find them.
    fx->startSpeed = 0.f;
    fx->startSize = 1.f;
    fx->shapeRadius = 0.f;
    fx->startColor = {0, 0, 4, 1};
    fx->burstCount = 5;
    fx->rateOverTime = 0.f;
    fx->transform().SetPosition({2, 1, 2});
    UiQuad q;
    // Quad corners are in pixels and run the same way as the picture's rows: this one spans x 0 to
    // 60 and y 200 to 240, which holds the pixel (5, 235) read below.
    q.min = {0, kHeight - 40.f};
    q.max = {60, static_cast<float>(kHeight)};
    q.color = {1, 0, 0, 1};
    renderer->uiDrawList().quads.push_back(q);
    // Covers the picture's centre, where the camera aims at the board, so white at (160, 120)
    // means the quad hid a tile.
    q.min = {150, 110};
    q.max = {170, 130};
    q.color = {1, 1, 1, 1};
    renderer->uiDrawList().quads.push_back(q);

    const Picture img = Draw("extras.png");
    const Rgb green = At(img, {-2, 1, 2});
    EXPECT_GT(green.g, 200);
    EXPECT_LT(green.r + green.b, 60);
    int yellow = 0;
    // A single pixel could fall in a gap between strokes, so 41 pixels along one row are counted.
    // Nothing clamps here: the label's centre must stay 20 pixels clear of the left and right
    // edges.
    for (int dx = -20; dx <= 20; ++dx) {
        const Vec3 s = camera->WorldToScreenPoint({2, 1, -2});
        const std::uint8_t* p = img.Pixel(static_cast<int>(s.x) + dx, static_cast<int>(s.y));
        yellow += p[0] > 200 && p[1] > 200 && p[2] < 80;
    }
    EXPECT_GT(yellow, 4) << "the letters cross the line through the text's centre";
    const Rgb spark = At(img, {2, 1, 2});
    EXPECT_GT(spark.b, 200);
    EXPECT_LT(spark.r, 100);
    const std::uint8_t* red = img.Pixel(5, kHeight - 5);
    EXPECT_EQ(red[0], 255);
    EXPECT_EQ(red[1], 0);
    const std::uint8_t* white = img.Pixel(160, 120);
    EXPECT_EQ(white[0] + white[1] + white[2], 3 * 255) << "the UI is drawn over the world";
}

TEST_F(RenderPictureTest, CamerasDrawInDepthOrderIntoTheirRects) {
    MakeBoard();
    auto* overlay = GameObject::Create("Overlay")->AddComponent<Camera>();
    overlay->depth = 1.f;
    // The right half, columns 160 to 319 of 320. If the main camera drew after this one, its own
    // clear would cover the green.
    overlay->rect = {0.5f, 0.f, 0.5f, 1.f};
    overlay->clearFlags = CameraClearFlags::SolidColor;
    overlay->backgroundColor = {0, 1, 0, 1};
    overlay->transform().SetPosition({0, 0, -50});  // looking away from the board
    const Picture img = Draw("");
    const std::uint8_t* right = img.Pixel(kWidth - 5, 5);
    EXPECT_EQ(right[1], 255);
    const std::uint8_t* left = img.Pixel(5, 5);
    EXPECT_TRUE(IsBackground({left[0], left[1], left[2]}));
    EXPECT_EQ(renderer->stats().cameras, 2);
}

TEST_F(RenderPictureTest, LowerRenderScaleAndPerPixelLightingKeepThePicture) {
    MakeBoard(Color::FromBytes(120, 120, 130));
    GameObject* lamp = GameObject::Create("Lamp");
    lamp->transform().SetPosition({0, 1, 0});
    lamp->AddComponent<Light>()->range = 2.5f;
    const Picture full = Draw("");
    for (bool perPixel : {false, true}) {
        // Each pass changes one thing against the full picture: first half scale, then per-pixel
        // lighting. The source stays installed after the pass ends, so it captures the flag by
        // value.
        RenderSettings::SetQualitySource([perPixel] {
            RenderQuality q;
            q.renderScale = perPixel ? 1.f : 0.5f;
            q.perPixelLighting = perPixel;
            return q;
        });
        const Picture img = Draw(perPixel ? "per_pixel.png" : "half_scale.png");
        ASSERT_EQ(img.width, kWidth);
        ASSERT_EQ(img.height, kHeight);
        // The lamp's range is 2.5: the middle tile's top is 1 away, the corner tile's about 4.4,
        // so only the first is lit by it.
        const Rgb nearLamp = At(img, {0, 0, 0}), farTile = At(img, {-3, 0, -3});
        const Rgb reference = At(full, {0, 0, 0});
        EXPECT_GT(nearLamp.r, farTile.r + 40) << (perPixel ? "per pixel" : "half scale");
        EXPECT_NEAR(nearLamp.r, reference.r, 40);
    }
}

TEST(RenderSetupTest, TheShadersAlsoBuildForOpenGlEs3) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    WindowSettings s;
    s.width = 64;
    s.height = 64;
    s.hidden = true;
    s.gles = true;
    Window::OpenResult w = Window::Open(s);
    // Only a missing ES context skips. Once the window exists, a renderer that cannot be made is a
    // failure.
    if (!w.window) GTEST_SKIP() << "no OpenGL ES context: " << w.error;
    Renderer::CreateResult r = Renderer::Create(std::move(w.window));
    ASSERT_NE(r.renderer, nullptr) << r.error;
}

TEST(RenderSetupTest, RenderFramesToPngRunsTheFramesAndWritesTheLastOne) {
    Engine engine;
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    test::MakeIsometricCamera({0, 0, 0})->backgroundColor = {0, 0, 1, 1};
    MakeBox("Box", {0, 0, 0}, {1, 1, 1, 1});
    const std::filesystem::path file = test::RenderOutputDir() / "frames_to_png.png";
    // A picture left by an earlier run would otherwise pass the checks below even if nothing was
    // written.
    std::filesystem::remove(file);
    WindowSettings s;
    s.width = 200;
    s.height = 100;
    if (!RenderFramesToPng(engine, s, 3, file.string())) {
        // A failure with no current renderer means the context could not be made; with one
        // present, the drawing or saving itself failed.
        if (!Renderer::Current()) GTEST_SKIP() << "no GL context";
        FAIL() << "RenderFramesToPng failed";
    }
    EXPECT_EQ(Time::frameCount(), 3);
    PictureLoadResult back = LoadImageFile(file);
    ASSERT_TRUE(back) << back.error;
    EXPECT_EQ(back.image.width, 200);
    EXPECT_EQ(back.image.height, 100);
    EXPECT_EQ(back.image.Pixel(0, 0)[2], 255);
    const std::uint8_t* centre = back.image.Pixel(100, 50);
    EXPECT_GT(centre[0], 150) << "the white box at the centre";
}

}  // namespace
}  // namespace marbo
