// The idle rest: when the real-time loop may stop drawing, told from frame signatures and events.
#include "engine/render/idle_rest.h"

#include <gtest/gtest.h>

#include "engine/render/frame_lists.h"
#include "engine/render/frame_signature.h"
#include "engine/render/text_mesh_layouts.h"
#include "render_fixture.h"
#include "tests/support/fresh_state_test.h"

namespace marbo {
namespace {

// Plays a table of frames through one IdleRest, which keeps its count from row to row, so the
// order of the rows matters. The tenth row repeats the signature but has an event: it wakes the
// loop, and three more still frames are needed before the last row rests.
TEST(IdleRestTest, RestsOnlyAfterEnoughStillFramesWithoutEvents) {
    struct Frame {
        std::uint64_t signature;
        bool events;
        bool resting;
    };
    // Three still frames after the first rest; a change or an event wakes at once and counts again.
    const Frame frames[] = {{1, false, false}, {1, false, false}, {1, false, false}, {1, false, true},
                            {1, false, true},  {2, false, false}, {2, false, false}, {2, false, false},
                            {2, false, true},  {2, true, false},  {2, false, false}, {2, false, false},
                            {2, false, true}};
    IdleRest rest;
    int i = 0;
    for (const Frame& f : frames) {
        // The state is read after the frame is observed, so each row's last value already includes
        // that row.
        rest.Observe(f.signature, f.events);
        EXPECT_EQ(rest.resting(), f.resting) << "frame " << i;
        ++i;
    }
}

class FrameSignatureTest : public marbo::test::FreshStateTest {
  protected:
    FrameSignatureTest() { camera = test::MakeIsometricCamera({0, 0, 0}); }
    // Rebuilds the lists and signs them with a new FrameSignature, so the value depends on this
    // frame alone and not on earlier calls. The view-projection matrix is added beside the lists
    // so that a camera move counts as a change.
    std::uint64_t Sign() {
        BuildFrameLists(*camera, layouts, lists);
        FrameSignature s;
        s.Add(lists, camera->viewProjectionMatrix());
        return s.value();
    }
    Engine engine;
    Camera* camera = nullptr;
    TextMeshLayouts layouts;
    FrameLists lists;
};

TEST_F(FrameSignatureTest, AStillSceneSignsAlikeAndAnyVisibleChangeDiffers) {
    MeshRenderer* box = test::MakeBox("Box", {0, 0, 0}, {1, 0, 0, 1});
    test::MakeBox("Other", {2, 0, 0}, {0, 1, 0, 1});
    const std::uint64_t still = Sign();
    // The lists are rebuilt in between, so equal values also show that refilling them leaves no
    // trace in the signature.
    EXPECT_EQ(Sign(), still);

    // Each change below is compared with a signature taken just before it, so one difference can't
    // hide that another was missed.
    box->transform().SetPosition({0, 0.001f, 0});
    const std::uint64_t moved = Sign();
    EXPECT_NE(moved, still);
    box->material()->color = {1, 0, 0.01f, 1};
    EXPECT_NE(Sign(), moved) << "a colour change";
    const std::uint64_t recoloured = Sign();
    camera->transform().SetPosition(camera->transform().position() + Vec3(0, 0.01f, 0));
    EXPECT_NE(Sign(), recoloured) << "the camera moved";
    const std::uint64_t panned = Sign();
    box->gameObject().SetActive(false);
    EXPECT_NE(Sign(), panned) << "a mesh hidden";
}

TEST(FrameSignatureOfUiTest, QuadsAndWhatTheirRunsSampleCount) {
    // Signs the quads and then the runs with a fresh signature, as two calls with equal input must
    // give the same value.
    auto sign = [](const std::vector<QuadVertex>& quads, const std::vector<QuadRun>& runs) {
        FrameSignature s;
        s.Add(quads);
        s.Add(runs);
        return s.value();
    };
    std::vector<QuadVertex> quads(6);
    std::vector<QuadRun> runs{{"Ring", nullptr, 0, false, 0, 6}};
    const std::uint64_t base = sign(quads, runs);
    EXPECT_EQ(sign(quads, runs), base);
    // The vertices stay the same; only the sprite that the run samples differs.
    runs[0].sprite = "RoundedRect";
    EXPECT_NE(sign(quads, runs), base);
    // The name is put back first, so the next difference can come only from the one vertex colour.
    runs[0].sprite = "Ring";
    quads[3].color.w = 0.5f;
    EXPECT_NE(sign(quads, runs), base);
}

// Keeping a still picture: the frame that would draw the same is only signed, and one that changes is drawn.
class KeptPictureTest : public marbo::test::FreshStateTest {
  protected:
    Engine engine;
};

TEST_F(KeptPictureTest, AStillFrameIsNotDrawnAndAChangedOneIs) {
    std::string why;
    Renderer* renderer = test::MakeRenderer(engine, 64, 64, &why);
    if (!renderer) GTEST_SKIP() << "no GL context: " << why;
    test::MakeIsometricCamera({0, 0, 0});
    MeshRenderer* box = test::MakeBox("Box", {0, 0, 0}, {1, 0, 0, 1});
    // Signing is what lets the renderer tell a still frame from a changed one, and keeping the
    // picture is what lets it skip the drawing.
    renderer->SignFrames(true);
    renderer->KeepStillPicture(true);
    engine.Frame(1.f / 60);
    EXPECT_TRUE(renderer->drewLastFrame()) << "nothing drawn yet to keep";
    const std::uint64_t still = renderer->frameSignature();
    // Copied out now, because the box is moved and drawn again before the two pictures are
    // compared.
    const Picture before = renderer->ReadPixels();
    engine.Frame(1.f / 60);
    // The frame was signed but not drawn, so the signature below is still up to date.
    EXPECT_FALSE(renderer->drewLastFrame());
    EXPECT_EQ(renderer->frameSignature(), still);

    box->transform().SetPosition({0.5f, 0, 0});
    engine.Frame(1.f / 60);
    EXPECT_TRUE(renderer->drewLastFrame());
    EXPECT_NE(renderer->frameSignature(), still);
    EXPECT_NE(renderer->ReadPixels().rgba, before.rgba) << "the moved box is on the picture";

    // Nothing in the scene has changed since the last frame, so a draw now can only come from the
    // switch.
    renderer->KeepStillPicture(false);
    engine.Frame(1.f / 60);
    EXPECT_TRUE(renderer->drewLastFrame()) << "every frame drawn when not keeping";
}

}  // namespace
}  // namespace marbo
