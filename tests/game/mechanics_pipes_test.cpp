#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/game/block_fixture.h"
#include "tests/game/cube_fixture.h"

using namespace marbo;
using namespace marbo::game;
using namespace marbo::game::testing;

namespace {

// A row of pipe tiles at z = 3 (x = 0..4) and spare tiles at z = 4, away from the cube's 3 × 3 board;
// the source stands on (0, 3), pieces and the end further along the row.
class PipeTest : public CubeFixture {
  protected:
    struct Layout {
        std::vector<std::pair<int, int>> pieces;  // cells of the pieces, named "Pipe 0", "Pipe 1", ...
        std::pair<int, int> end{-1, -1};          // the end's cell, none when x < 0
    };

    void LoadPipes(const Layout& layout) {
        extraObjects = [this, layout] {
            for (int x = 0; x <= 4; ++x)
                for (int z = 3; z <= 4; ++z) {
                    bool taken = (x == 0 && z == 3) || (x == layout.end.first && z == layout.end.second);
                    for (auto [px, pz] : layout.pieces) taken = taken || (px == x && pz == z);
                    pipeTiles[{x, z}] = MakePipeTile(x, z, 0.f, !taken);
                }
            source = MakePipeSource(0, 3, 0.f)->GetComponent<EntegalEnerjiScript>();
            pieces.clear();
            for (size_t i = 0; i < layout.pieces.size(); ++i)
                pieces.push_back(MakePipePiece("Pipe " + std::to_string(i), layout.pieces[i].first,
                                               layout.pieces[i].second, 0.f));
            if (layout.end.first >= 0) end = MakePipeEnd(layout.end.first, layout.end.second, 0.f);
        };
        Load();
    }

    EntegalEnerjiScript* Energy(size_t i) const { return pieces[i].Get()->GetComponent<EntegalEnerjiScript>(); }
    MovableLole* Piece(size_t i) const { return pieces[i].Get()->GetComponent<MovableLole>(); }
    bool Empty(int x, int z) const { return pipeTiles.at({x, z}).Get()->GetComponent<CanGoInOrNot>()->isEmpty; }
    void Steps(int n) {
        for (int i = 0; i < n; ++i) engine->Frame(Time::fixedDeltaTime());
    }

    std::map<std::pair<int, int>, Handle<GameObject>> pipeTiles;
    Handle<EntegalEnerjiScript> source;
    std::vector<Handle<GameObject>> pieces;
    Handle<GameObject> end;
};

TEST_F(PipeTest, ACutPieceAndThoseBeyondItGoDarkOnThe56thStepWhileTheRestStaysLit) {
    LoadPipes({{{1, 3}, {2, 3}, {3, 3}}, {-1, -1}});
    Seconds(3.f);
    for (size_t i = 0; i < 3; ++i) EXPECT_TRUE(Energy(i)->isEnable) << "piece " << i;

    Piece(1)->PushFromSide("Front");  // towards +z, off the row
    int lastPulse = -1, darkB = -1, darkC = -1;
    float before = Energy(1)->timer;
    for (int step = 0; step < 200; ++step) {
        Steps(1);
        if (Energy(1)->timer > before) lastPulse = step;
        before = Energy(1)->timer;
        if (darkB < 0 && !Energy(1)->isEnable) darkB = step;
        if (darkC < 0 && !Energy(2)->isEnable) darkC = step;
        ASSERT_TRUE(Energy(0)->isEnable) << "the piece next to the source stays lit, step " << step;
    }
    ASSERT_GE(darkB, 0);
    EXPECT_GE(darkB - lastPulse, 55);
    EXPECT_LE(darkB - lastPulse, 56);
    EXPECT_GE(darkC, 0);
    EXPECT_LE(darkC, 60);

    // Pushed back into the gap, the chain lights up again to its end.
    Piece(1)->PushFromSide("Back");
    Seconds(2.5f);
    for (size_t i = 0; i < 3; ++i) EXPECT_TRUE(Energy(i)->isEnable) << "piece " << i;
}

TEST_F(PipeTest, APulseWalkingARingOfPiecesStops) {
    LoadPipes({{{1, 4}, {2, 4}, {3, 4}}, {-1, -1}});
    EntegalEnerjiScript* a = Energy(0);
    EntegalEnerjiScript* b = Energy(1);
    EntegalEnerjiScript* c = Energy(2);
    // Slots as a closed ring A → B → C → A whose every step leaves by slot 1.
    a->movableLoles = {c, b};
    b->movableLoles = {a, c};
    c->movableLoles = {b, a};
    a->ReciveEnerji(c);
    EXPECT_FLOAT_EQ(a->timer, EntegalEnerjiScript::kPulsePower);
    EXPECT_FLOAT_EQ(b->timer, EntegalEnerjiScript::kPulsePower);
}

TEST_F(PipeTest, TwoPiecesNeverShareAnEmptyCheckedTile) {
    LoadPipes({{{1, 3}, {2, 3}}, {-1, -1}});
    const Vec3 start = pieces[0].Get()->transform().position();
    Piece(0)->PushFromSide("Right");  // towards +x, onto the other piece's tile
    Seconds(0.5f);
    EXPECT_NEAR(glm::distance(pieces[0].Get()->transform().position(), start), 0.f, 1e-5f);
    EXPECT_FALSE(Empty(1, 3)) << "its own tile stays taken";
    EXPECT_FALSE(Empty(2, 3));

    Piece(1)->PushFromSide("Right");
    Piece(0)->PushFromSide("Right");
    Seconds(0.5f);
    EXPECT_NEAR(glm::distance(pieces[0].Get()->transform().position(), PipeRest(2, 3, 0.f)), 0.f, 1e-5f);
    EXPECT_NEAR(glm::distance(pieces[1].Get()->transform().position(), PipeRest(3, 3, 0.f)), 0.f, 1e-5f);
    EXPECT_TRUE(Empty(1, 3));
    EXPECT_FALSE(Empty(2, 3));
    EXPECT_FALSE(Empty(3, 3));
}

TEST_F(PipeTest, TheEndFollowsThePieceTouchingItAtItsHalfSecondChecks) {
    LoadPipes({{{1, 3}}, {2, 3}});
    EndCubeNoEneji* e = end.Get()->GetComponent<EndCubeNoEneji>();
    GameObject* sensor = e->EndCubeSensor.Get();
    EXPECT_FALSE(sensor->activeSelf());
    // Lit within 51 steps of the first pulse, seen by the end at its next check.
    float lit = -1, on = -1;
    for (int step = 0; step < 150 && on < 0; ++step) {
        Steps(1);
        if (lit < 0 && Energy(0)->isEnable) lit = Time::time();
        if (e->isEnable) on = Time::time();
    }
    ASSERT_GE(lit, 0.f);
    ASSERT_GE(on, lit);
    EXPECT_LE(on - lit, EndCubeNoEneji::kCheckInterval + 0.021f);
    EXPECT_TRUE(sensor->activeSelf());

    // The piece leaves: off at the next check.
    Piece(0)->PushFromSide("Front");
    Seconds(0.25f);
    float off = -1;
    for (int step = 0; step < 40 && off < 0; ++step) {
        Steps(1);
        if (!e->isEnable) off = Time::time();
    }
    EXPECT_GE(off, 0.f);
    EXPECT_FALSE(sensor->activeSelf());

    // Back on the end but cut from the source (the source leaves): it lights, then goes dark and the
    // end follows.
    Piece(0)->PushFromSide("Back");
    Seconds(2.f);
    EXPECT_TRUE(e->isEnable);
    GameObject::Destroy(&source.Get()->gameObject());
    Seconds(1.12f + EndCubeNoEneji::kCheckInterval + 0.05f);
    EXPECT_FALSE(Energy(0)->isEnable);
    EXPECT_FALSE(e->isEnable);
}

}  // namespace
