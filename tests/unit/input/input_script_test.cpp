/*
 * Checks the text form of scripted input in both directions: ParseInputScript turns lines into
 * events with a frame number, and FormatInputEvent turns an event back into the words after that
 * number. Good and bad scripts sit in tables, and a loop runs the same checks over a table's rows
 * with the script text as the trace. A fault comes back as text in the script's error field
 * together with an empty event list, so a caller cannot act on half a script.
 */
#include "engine/input/input_script.h"

#include <gtest/gtest.h>

namespace marbo {
namespace {

struct GoodLine {
    // Both the input and the expected output of the round trip, so it has to be spelled as
    // FormatInputEvent prints it: a button of 0 is left out, for example.
    const char* line;
    InputEventKind kind;
    Vec2 position;
    // The mouse button in pointer rows and the finger number in touch rows; 0 where the command
    // has neither.
    int id;
    KeyCode key;
};

TEST(InputScript, ReadsEveryCommandAndWritesItBackTheSame) {
    const GoodLine cases[] = {
        {"120 down 640 360", InputEventKind::PointerDown, {640, 360}, 0, KeyCode::None},
        {"121 move 700.5 400", InputEventKind::PointerMove, {700.5f, 400}, 0, KeyCode::None},
        {"124 up 900 600", InputEventKind::PointerUp, {900, 600}, 0, KeyCode::None},
        {"125 down 10 20 1", InputEventKind::PointerDown, {10, 20}, 1, KeyCode::None},
        {"126 touch 2 down 10 -20", InputEventKind::TouchDown, {10, -20}, 2, KeyCode::None},
        {"127 touch 2 up 11 21", InputEventKind::TouchUp, {11, 21}, 2, KeyCode::None},
        {"130 key Escape", InputEventKind::KeyDown, {0, 0}, 0, KeyCode::Escape},
        {"131 keyup Escape", InputEventKind::KeyUp, {0, 0}, 0, KeyCode::Escape},
        {"132 key S", InputEventKind::KeyDown, {0, 0}, 0, KeyCode::S},
        {"133 key UpArrow", InputEventKind::KeyDown, {0, 0}, 0, KeyCode::UpArrow},
        {"200 swipe RightForward", InputEventKind::Swipe, {0, 0}, 0, KeyCode::None},
        {"201 swipe LeftBack 100 50", InputEventKind::Swipe, {100, 50}, 0, KeyCode::None},
        {"300 focus 0", InputEventKind::Focus, {0, 0}, 0, KeyCode::None},
        {"301 pause 1", InputEventKind::Pause, {0, 0}, 0, KeyCode::None},
        {"320 resize 1920 1080", InputEventKind::Resize, {1920, 1080}, 0, KeyCode::None},
        {"400 quit", InputEventKind::Quit, {0, 0}, 0, KeyCode::None},
    };
    for (const GoodLine& c : cases) {
        SCOPED_TRACE(c.line);
        const InputScript s = ParseInputScript(c.line);
        ASSERT_TRUE(s.ok()) << s.error;
        // Fatal, because events[0] is read just below.
        ASSERT_EQ(s.events.size(), 1u);
        const InputEvent& e = s.events[0].event;
        EXPECT_EQ(e.kind, c.kind);
        EXPECT_EQ(e.position, c.position);
        EXPECT_EQ(e.id, c.id);
        EXPECT_EQ(e.key, c.key);
        const std::string line = c.line;
        // The frame is stored beside the event, not in it, so it is put back in front: "120", a
        // space and "down 640 360" give the first row again. In this loop the swipe direction and
        // the focus and pause flags are checked by this comparison alone.
        EXPECT_EQ(std::to_string(s.events[0].frame) + " " + FormatInputEvent(e), line);
    }
}

// Comments and blank lines give no event, so eight lines yield five events. Two lines may share a
// frame, here 5, and keep their order.
TEST(InputScript, ArgumentsOfTheOtherCommands) {
    const InputScript s = ParseInputScript(
        "# a comment\n"
        "\n"
        "   # an indented comment\n"
        "5 text  two  spaces kept \r\n"
        "5 accel 0.1 0 -1\n"
        "6 focus 1\n"
        "7 swipe LeftForward\n"
        "8 key escape\n");
    ASSERT_TRUE(s.ok()) << s.error;
    ASSERT_EQ(s.events.size(), 5u);
    EXPECT_EQ(s.events[0].frame, 5);
    // One space separates the command from its text. The spaces after it belong to the text, as
    // does the one before the line end, while the carriage return is cut off.
    EXPECT_EQ(s.events[0].event.text, " two  spaces kept ");
    EXPECT_EQ(s.events[1].event.vector, Vec3(0.1f, 0, -1));
    EXPECT_TRUE(s.events[2].event.flag);
    EXPECT_EQ(s.events[3].event.diagonal, ScreenDiagonal::LeftForward);
    // The flag tells a swipe without coordinates from one that starts at 0 0.
    EXPECT_FALSE(s.events[3].event.hasPosition);
    // Key names are matched without regard to case: "escape" here, "Escape" in the table above.
    EXPECT_EQ(s.events[4].event.key, KeyCode::Escape);
}

TEST(InputScript, BadLinesNameTheLineAndTheFault) {
    const std::pair<const char*, const char*> cases[] = {
        {"abc down 1 2", "line 1: expected a frame number, got \"abc\""},
        {"1.5 down 1 2", "line 1: expected a frame number, got \"1.5\""},
        {"0 down 1 2", "line 1: frame numbers start at 1, got 0"},
        {"-3 quit", "line 1: frame numbers start at 1, got -3"},
        {"12", "line 1: missing command after the frame number"},
        {"12 jump", "line 1: unknown command \"jump\""},
        {"12 down 1", "line 1: usage: FRAME down X Y [BUTTON]"},
        {"12 up 1 2 3 4", "line 1: usage: FRAME up X Y [BUTTON]"},
        {"12 move x 2", "line 1: \"x\" is not a number"},
        {"12 down 1 nan", "line 1: \"nan\" is not a number"},
        {"12 down 1 2 3", "line 1: mouse button must be 0, 1 or 2, got \"3\""},
        {"12 touch a down 1 2", "line 1: \"a\" is not a finger id"},
        {"12 touch 1 press 1 2", "line 1: touch phase must be down, move or up, got \"press\""},
        {"12 touch 1 down 1", "line 1: usage: FRAME touch ID down|move|up X Y"},
        {"12 key", "line 1: usage: FRAME key KEY"},
        {"12 key Foo", "line 1: unknown key \"Foo\""},
        {"12 keyup None", "line 1: unknown key \"None\""},
        {"12 text", "line 1: usage: FRAME text TEXT"},
        {"12 swipe Up",
         "line 1: unknown swipe direction \"Up\" (expected RightForward, LeftForward, RightBack or "
         "LeftBack)"},
        {"12 swipe RightForward 1",
         "line 1: usage: FRAME swipe RightForward|LeftForward|RightBack|LeftBack [X Y]"},
        {"12 focus yes", "line 1: \"focus\" takes 0 or 1, got \"yes\""},
        {"12 pause", "line 1: \"pause\" takes 0 or 1"},
        {"12 accel 1 2", "line 1: usage: FRAME accel X Y Z"},
        {"12 resize 0 720", "line 1: screen size must be positive"},
        {"12 quit now", "line 1: usage: FRAME quit"},
        {"# header\n10 down 1 2\n\n9 up 1 2", "line 4: frame 9 comes before frame 10 of an earlier line"},
    };
    for (const auto& [text, message] : cases) {
        SCOPED_TRACE(text);
        const InputScript s = ParseInputScript(text);
        EXPECT_EQ(s.error, message);
        // The last row has a good line before the bad one, and its event must be dropped as well.
        EXPECT_TRUE(s.events.empty());
    }
}

TEST(InputScript, MissingFileIsAnError) {
    const InputScript s = LoadInputScript("/nonexistent/solution.input");
    // No line was read, so the message starts with the path instead of a line number.
    EXPECT_EQ(s.error, "/nonexistent/solution.input: cannot open the input script");
}

}  // namespace
}  // namespace marbo
