#include <gtest/gtest.h>

#include "engine/text/font_registry.h"
#include "engine/text/glyph_atlas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/gui.h"
#include "engine/ui/text.h"
#include "ui_fixture.h"

namespace marbo {
namespace {

using DrawListTest = UiTest;

TEST_F(DrawListTest, QuadsComeBackToFrontWithFadesAndFills) {
    Image* panel = MakeImage("Panel", canvas, {0, 0, 800, 600});
    panel->color = {0, 0, 1, 1};
    Image* bar = MakeImage("Bar", &panel->gameObject(), {100, 100, 400, 20});
    bar->sprite = "bar";
    bar->type = ImageType::Filled;
    bar->fillAmount = 0.25f;
    Image* hidden = MakeImage("Hidden", canvas, {0, 0, 10, 10});
    hidden->color.a = 0;
    Image* top = MakeImage("Top", canvas, {700, 500, 100, 100});
    top->gameObject().AddComponent<CanvasGroup>()->alpha = 0.5f;
    Image* off = MakeImage("Off", canvas, {0, 0, 10, 10});
    off->gameObject().SetActive(false);

    Frames(1);
    const UiDrawList& list = ui->drawList();
    ASSERT_EQ(list.quads.size(), 3u);
    EXPECT_EQ(list.quads[0].color, (Color{0, 0, 1, 1}));
    const UiQuad& q = list.quads[1];
    EXPECT_EQ(q.min, Vec2(100, 100));
    EXPECT_EQ(q.max, Vec2(200, 120));  // a quarter of 400, cut from the left
    EXPECT_FLOAT_EQ(q.uvMax.x, 0.25f);
    EXPECT_EQ(q.texture, UiTextureKind::Sprite);
    EXPECT_EQ(list.sprites.at(static_cast<size_t>(q.textureIndex)), "bar");
    EXPECT_FLOAT_EQ(list.quads[2].color.a, 0.5f);
}

TEST_F(DrawListTest, TextBecomesGlyphQuadsInsideItsRect) {
    if (!FontRegistry::Resolve("latin")) GTEST_SKIP() << "no Latin font on this machine";
    GameObject* o = GameObject::Create("Title");
    Place(o, canvas, {100, 100, 600, 100});
    auto* text = o->AddComponent<Text>();
    text->text = "Level 12";
    text->fontSize = 40;
    text->alignment = TextAnchor::MiddleCenter;
    Frames(1);
    const auto& quads = ui->drawList().quads;
    ASSERT_EQ(quads.size(), 7u);  // the space has no quad
    for (const UiQuad& q : quads) {
        EXPECT_EQ(q.texture, UiTextureKind::GlyphPage);
        EXPECT_GT(q.min.x, 100);
        EXPECT_LT(q.max.x, 700);
        EXPECT_GT(q.uvMin.y, q.uvMax.y);  // atlas rows count from the top
    }
    EXPECT_EQ(ui->drawList().atlas, &ui->textRenderer().atlas());
    // Centred: about as much room on the left as on the right.
    const float left = quads.front().min.x - 100, right = 700 - quads.back().max.x;
    EXPECT_NEAR(left, right, 10);

    // Half the screen, half the pixels.
    engine.Service<InputSystem>()->SetScreenSize({960, 540});
    Frames(1);
    const float width = ui->drawList().quads.back().max.x - ui->drawList().quads.front().min.x;
    EXPECT_NEAR(width, (600 - left - right) / 2, 3);
}

TEST_F(DrawListTest, AScalePulseDrawsTheKeptLayoutScaledAndASettledSizeIsShapedAgain) {
    if (!FontRegistry::Resolve("latin")) GTEST_SKIP() << "no Latin font on this machine";
    GameObject* o = GameObject::Create("Pulse");
    Place(o, canvas, {100, 100, 600, 100});
    auto* text = o->AddComponent<Text>();
    text->text = "PLAY";
    text->fontSize = 40;
    auto firstWidth = [&] {
        return text->lastLayout().quads.at(0).right - text->lastLayout().quads.at(0).left;
    };
    auto drawnWidth = [&] { return ui->drawList().quads.at(0).max.x - ui->drawList().quads.at(0).min.x; };
    Frames(1);
    (void)ui->drawList();
    const float shaped = firstWidth(), drawn = drawnWidth();

    // A new scale every frame, as a looping pulse gives: the layout stays, its quads are scaled.
    for (float scale : {1.04f, 1.08f, 1.12f}) {
        o->transform().localScale = {scale, scale, 1};
        Frames(1);
        EXPECT_NEAR(drawnWidth(), drawn * scale, 0.5f) << scale;
        EXPECT_FLOAT_EQ(firstWidth(), shaped) << scale << ": not shaped again";
    }
    // The scale at rest: shaped at the size it shows.
    Frames(1);
    (void)ui->drawList();
    EXPECT_FLOAT_EQ(firstWidth(), shaped) << "one frame at rest may still be a pulse's turn";
    Frames(1);
    (void)ui->drawList();
    EXPECT_GT(firstWidth(), shaped * 1.05f);
    // A jump far from the shaped size is shaped again at once.
    o->transform().localScale = {2, 2, 1};
    Frames(1);
    (void)ui->drawList();
    EXPECT_GT(firstWidth(), shaped * 1.8f);
}

class GuiPanel : public Component {
    MARBO_COMPONENT(GuiPanel)
  public:
    int presses = 0;
    void OnGUI() override {
        if (GUI::Button({0, 0, 200, 100}, "Load")) ++presses;
    }
};
MARBO_DEFINE_TYPE(GuiPanel)

TEST_F(DrawListTest, ImmediateGuiDrawsOnTopAndAnswersTaps) {
    int below = 0;
    MakeButton("Below", canvas, {0, 0, 500, 500}, &below);
    auto* panel = GameObject::Create("Debug")->AddComponent<GuiPanel>();
    Frames(1);
    const auto& quads = ui->drawList().quads;
    ASSERT_GE(quads.size(), 2u);
    EXPECT_EQ(quads[1].min, Vec2(0, 0));
    EXPECT_EQ(quads[1].max, Vec2(200, 100));
    ui::Tap({50, 50});
    EXPECT_EQ(panel->presses, 1);
    ui::Tap({300, 300});
    EXPECT_EQ(panel->presses, 1);
}

// The player's text scale enlarges a text only as far as its box holds it, and never shrinks it.
TEST_F(DrawListTest, TheTextScaleGrowsTextAsFarAsItsBoxAllows) {
    if (!FontRegistry::Resolve("latin")) GTEST_SKIP() << "no Latin font on this machine";
    auto make = [this](const char* name, Rect r) {
        GameObject* o = GameObject::Create(name);
        Place(o, canvas, r);
        auto* text = o->AddComponent<Text>();
        text->text = "SETTINGS";
        text->fontSize = 40;
        text->wordWrap = false;
        return text;
    };
    Text* roomy = make("Roomy", {0, 0, 900, 200});
    Text* snug = make("Snug", {0, 300, 900, 60});
    Frames(1);
    ui->drawList();  // texts are laid out when the list is built
    ASSERT_FALSE(roomy->lastLayout().lines.empty());
    const float width = roomy->lastLayout().lines.at(0).width;
    snug->rectTransform()->sizeDelta.x = width * 1.2f;  // room for a quarter more at most
    Frames(1);
    ui->drawList();
    ASSERT_NEAR(snug->lastLayout().lines.at(0).width, width, 1.f);

    struct Case {
        float scale;
        float roomyGrowth, snugGrowth;
    } const cases[] = {{1.f, 1.f, 1.f}, {1.25f, 1.25f, 1.125f}, {1.5f, 1.5f, 1.125f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scale);
        Text::textScale = c.scale;
        Frames(1);
        ui->drawList();
        EXPECT_NEAR(roomy->lastLayout().lines.at(0).width / width, c.roomyGrowth, 0.04f);
        EXPECT_NEAR(snug->lastLayout().lines.at(0).width / width, c.snugGrowth, 0.04f);
        EXPECT_LE(snug->lastLayout().lines.at(0).width, width * 1.2f + 0.5f);
    }
    // A box too small even at 100 % keeps the authored size.
    snug->rectTransform()->sizeDelta.x = width * 0.5f;
    Frames(1);
    ui->drawList();
    EXPECT_NEAR(snug->lastLayout().lines.at(0).width, width, 1.f);
}

}  // namespace
}  // namespace marbo
