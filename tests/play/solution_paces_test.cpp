/*
 * Checks how paces are read from a solution's header and how a parsed script's events move to new
 * frames. The header cases compare the error first and the paces only on success. The other two
 * tests parse a script, respace its swipes or change its frame time, and compare the resulting
 * frame numbers in event order.
 */
#include "game/play/solution_paces.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace marbo::game::test {
namespace {

TEST(SolutionPaces, TheHeaderNamesThePacesOrTheDefaultsHold) {
    struct Case {
        const char* text;
        std::vector<float> paces;
        const char* error;
    };
    const Case cases[] = {
        {"# lvl9\n30 swipe LeftBack\n", kHumanPaces, ""},
        {"# lvl9\n#  paces: 0.6 0.8\n30 swipe LeftBack\n", {0.6f, 0.8f}, ""},
        {"\n#paces: 1.5\n", {1.5f}, ""},
        // A "paces:" comment after the first event is no header.
        {"30 swipe LeftBack\n# paces: 0.6\n", kHumanPaces, ""},
        {"# paces:\n", {}, "line 1: \"paces:\" names no pace"},
        {"# a\n# paces: 0.6 fast\n", {}, "line 2: pace \"fast\" is not a number of seconds"},
        {"# paces: 0.3\n", {}, "line 1: pace 0.3 s is not longer than a hop (0.4 s)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const SolutionPaces p = ReadSolutionPaces(c.text);
        EXPECT_EQ(p.error, c.error);
        // Failing cases pin the message only; their empty pace lists are never compared.
        if (p.error.empty()) {
            EXPECT_EQ(p.paces, c.paces);
        }
    }
}

TEST(SolutionPaces, SwipesAreReSpacedEvenlyFromTheFirstAndOtherEventsFollowTheirSwipe) {
    const InputScript script = ParseInputScript(
        "10 key Escape\n"
        "30 swipe LeftBack\n"
        "45 swipe RightForward\n"
        "50 key Escape\n"
        "200 swipe LeftForward\n");
    ASSERT_TRUE(script.ok()) << script.error;
    const std::vector<ScriptedEvent> out = RespaceSwipes(script.events, 0.5f, 1.f / 60);
    std::vector<int64_t> frames;
    for (const ScriptedEvent& e : out) frames.push_back(e.frame);
    // 0.5 s at 60 frames per second is 30 frames, so the swipes land on 30, 60 and 90. The key at
    // 10 precedes the first swipe and stays; the key at 50 came 5 frames after its swipe, so it
    // moves to 65.
    EXPECT_EQ(frames, (std::vector<int64_t>{10, 30, 60, 65, 90}));
    EXPECT_EQ(out[4].event.kind, InputEventKind::Swipe);
    EXPECT_EQ(out[4].event.diagonal, ScreenDiagonal::LeftForward);
}

TEST(SolutionPaces, OtherFrameTimesKeepEachEventsTimeAndTheOrderOfPressAndRelease) {
    const InputScript script = ParseInputScript(
        "1 swipe LeftBack\n"
        "31 swipe RightForward\n"
        "40 key Escape\n"
        "41 keyup Escape\n"
        "41 swipe LeftForward\n");
    ASSERT_TRUE(script.ok()) << script.error;
    struct Case {
        float frameTime;
        std::vector<int64_t> frames;
    };
    // Frames count from 1, so frame 31 is 30 steps or 0.5 s in: 15 steps at 1/30 give 16, 60 steps
    // at 1/120 give 61. At 1/30 the press and release would both land on 21, so the release moves
    // to 22 and the swipe after it does too.
    const Case cases[] = {
        {1.f / 30, {1, 16, 21, 22, 22}},  // the release keeps a frame of its own after its press
        {1.f / 120, {1, 61, 79, 81, 81}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(1 / c.frameTime);
        std::vector<int64_t> frames;
        for (const ScriptedEvent& e : RetimeFrames(script.events, c.frameTime)) frames.push_back(e.frame);
        EXPECT_EQ(frames, c.frames);
    }
}

}  // namespace
}  // namespace marbo::game::test
