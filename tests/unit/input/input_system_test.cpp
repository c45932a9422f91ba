/*
 * Plays scripts through a whole engine one frame at a time and reads the outcome through the
 * static Input calls, as game code does. An event stamped with frame N shows after the Nth call of
 * Engine::Frame; presses and releases show for that frame alone, while held buttons and keys last
 * until their release. Swipes, whether commanded or made from keys, must look like an ordinary
 * press and release of mouse button 0, and so must the first finger. The recorder tests close the
 * circle by writing events out and parsing them again.
 */
#include "engine/input/input_system.h"

#include <gtest/gtest.h>

#include <sstream>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/screen.h"
#include "engine/core/type_builder.h"
#include "engine/input/input.h"
#include "engine/input/input_recorder.h"
#include "engine/input/scripted_input_source.h"

namespace marbo {
namespace {

constexpr float kFrame = 1.f / 60;

/// An engine whose input comes from a script text.
struct ScriptedEngine {
    // A bad script is reported with EXPECT because the fatal ASSERT macros return from the
    // function, which a constructor does not allow.
    explicit ScriptedEngine(std::string_view script) {
        std::string error;
        auto source = ScriptedInputSource::FromText(script, error);
        EXPECT_TRUE(source) << error;
        // The engine's input takes over the source, so the local pointer is empty from here on.
        InstallInput(engine, std::move(source));
    }
    // Frame numbers carry on between calls: Frames(4) followed by Frames(1) ends on frame 5.
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.Frame(kFrame);
    }
    Engine engine;
};

/// The primary pointer's press and release positions over the next frames, as a swipe reader sees them.
struct SwipeReading {
    // 0 means not seen, which is unambiguous because frames count from 1.
    int downFrame = 0, upFrame = 0;
    Vec2 down{0, 0}, up{0, 0};
};

// Steps one frame at a time, since a press or release can be read just in the frame it happens.
// The position is taken in that same frame, before a later event moves the pointer. A second press
// would overwrite the first, so the frame checks in the callers also catch a repeated swipe.
SwipeReading ReadSwipe(ScriptedEngine& s, int frames) {
    SwipeReading r;
    for (int i = 0; i < frames; ++i) {
        s.Frames(1);
        if (Input::GetMouseButtonDown(0)) {
            r.downFrame = Time::frameCount();
            r.down = Input::mousePosition();
        } else if (Input::GetMouseButtonUp(0)) {
            r.upFrame = Time::frameCount();
            r.up = Input::mousePosition();
        }
    }
    return r;
}

// Without coordinates a swipe starts at the middle of the default 1280 by 720 screen, which is
// (640, 360). It presses in the frame of the command, 3, and releases in the next one.
TEST(SyntheticSwipe, EachDiagonalGoesItsWayOnScreen) {
    const std::pair<const char*, Vec2> cases[] = {
        {"RightForward", {1, 1}}, {"LeftForward", {-1, 1}}, {"RightBack", {1, -1}}, {"LeftBack", {-1, -1}}};
    for (const auto& [name, signs] : cases) {
        SCOPED_TRACE(name);
        ScriptedEngine s("3 swipe " + std::string(name));
        const SwipeReading r = ReadSwipe(s, 6);
        EXPECT_EQ(r.downFrame, 3);
        EXPECT_EQ(r.upFrame, 4);
        EXPECT_EQ(r.down, Vec2(640, 360));
        const Vec2 d = r.up - r.down;
        // The length applies to x and y separately, so LeftForward moves by minus one length in x
        // and plus one in y.
        EXPECT_EQ(d, signs * InputSystem::kSwipeLength);
    }
}

// A key pressed in frame 2 gives the same press and release as a swipe command would, in frames 2
// and 3. Signs of (0, 0) mark the keys that must leave the pointer alone.
TEST(SyntheticSwipe, HopKeysSwipeAndOtherKeysDoNot) {
    const std::pair<const char*, Vec2> cases[] = {
        {"E", {1, 1}},  {"UpArrow", {1, 1}},     {"Q", {-1, 1}},  {"LeftArrow", {-1, 1}},
        {"C", {1, -1}}, {"RightArrow", {1, -1}}, {"Z", {-1, -1}}, {"DownArrow", {-1, -1}},
        {"S", {0, 0}},  {"Escape", {0, 0}},      {"A", {0, 0}},
    };
    for (const auto& [key, signs] : cases) {
        SCOPED_TRACE(key);
        ScriptedEngine s("2 key " + std::string(key) + "\n3 keyup " + key);
        const SwipeReading r = ReadSwipe(s, 5);
        if (signs == Vec2(0, 0)) {
            EXPECT_EQ(r.downFrame, 0);
            EXPECT_EQ(r.upFrame, 0);
            continue;
        }
        EXPECT_EQ(r.downFrame, 2);
        EXPECT_EQ(r.upFrame, 3);
        EXPECT_EQ(r.up - r.down, signs * InputSystem::kSwipeLength);
    }
}

// Both swipes are due in frame 2, but the second has to wait. Frame 3 belongs to the first one's
// release, so the next press comes in 4 and its release in 5; a press in frame 3 would make a
// reader see both at once.
TEST(SyntheticSwipe, QueuedSwipesNeverPressInTheFrameOfARelease) {
    ScriptedEngine s("2 swipe RightForward\n2 swipe LeftBack 10 10");
    std::vector<std::string> seen;
    for (int i = 0; i < 6; ++i) {
        s.Frames(1);
        if (Input::GetMouseButtonDown(0)) seen.push_back("down@" + std::to_string(Time::frameCount()));
        if (Input::GetMouseButtonUp(0)) seen.push_back("up@" + std::to_string(Time::frameCount()));
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"down@2", "up@3", "down@4", "up@5"}));
    // The second swipe starts at (10, 10) and goes 100 back on both axes. The end lies off the
    // screen and is not clamped.
    EXPECT_EQ(Input::mousePosition(), Vec2(-90, -90));
}

// A release must be reported even when no press came before it, and it brings its own position.
// One frame later it is gone.
TEST(InputSystem, ReleaseWithNoPressStillReadsAsARelease) {
    ScriptedEngine s("5 up 900 600");
    s.Frames(4);
    EXPECT_FALSE(Input::GetMouseButtonUp(0));
    s.Frames(1);
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_FALSE(Input::GetMouseButtonDown(0));
    EXPECT_EQ(Input::mousePosition(), Vec2(900, 600));
    s.Frames(1);
    EXPECT_FALSE(Input::GetMouseButtonUp(0));
}

// Both edges are kept for the frame, while the held state follows the later event and is false.
// The press in frame 3 starts afresh, without the old release.
TEST(InputSystem, PressAndReleaseInOneFrameReportBoth) {
    ScriptedEngine s("2 down 10 10\n2 up 30 40\n3 down 5 5");
    s.Frames(2);
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_FALSE(Input::GetMouseButton(0));
    s.Frames(1);
    EXPECT_TRUE(Input::GetMouseButton(0));
    EXPECT_FALSE(Input::GetMouseButtonUp(0));
}

TEST(InputSystem, FirstFingerIsThePrimaryPointer) {
    ScriptedEngine s(
        "2 touch 0 down 100 100\n"
        "3 touch 1 down 500 500\n"
        "4 touch 0 move 120 130\n"
        "5 touch 0 up 120 130\n"
        "6 touch 1 up 500 500\n");
    // Now at frame 2; each later step of one frame plays one line of the script.
    s.Frames(2);
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    s.Frames(1);
    EXPECT_FALSE(Input::GetMouseButtonDown(0));  // a second finger is not the primary pointer
    EXPECT_EQ(Input::touchCount(), 2);
    // Finger 0 had no event in this frame, and finger 1 going down does not disturb it.
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
    EXPECT_EQ(Input::mousePosition(), Vec2(100, 100));
    s.Frames(1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    // The difference from the last position: (120, 130) minus (100, 100).
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vec2(20, 30));
    EXPECT_EQ(Input::mousePosition(), Vec2(120, 130));
    s.Frames(1);
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    // A lifted finger stays in the list for the frame of its release, so that its Ended phase can
    // be read.
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    s.Frames(1);
    EXPECT_FALSE(Input::GetMouseButtonUp(0));  // the remaining finger was never primary
    EXPECT_EQ(Input::touchCount(), 1);
    // Touches are listed without gaps: with finger 0 gone, finger 1 moves to index 0. Code that
    // follows a finger must use fingerId, not the index.
    EXPECT_EQ(Input::GetTouch(0).fingerId, 1);
    s.Frames(1);
    EXPECT_EQ(Input::touchCount(), 0);
}

TEST(InputSystem, KeysByEnumAndByName) {
    // The log is kept quiet and captured because the unknown key name below is expected to produce
    // a message.
    Log::SetQuiet(true);
    Log::BeginCapture();
    ScriptedEngine s("2 key Escape\n2 key S\n4 keyup Escape");
    s.Frames(2);
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
    EXPECT_TRUE(Input::GetKeyDown("escape"));
    EXPECT_TRUE(Input::GetKeyDown("s"));
    EXPECT_TRUE(Input::anyKeyDown());
    EXPECT_FALSE(Input::GetKeyDown("nokey"));
    // Asked twice on purpose: the message count at the end must still be 1, so game code that
    // polls a misspelt name does not flood the log.
    EXPECT_FALSE(Input::GetKeyDown("nokey"));
    // In frame 3 no key event arrives: the down edge is over, but the key is still held until
    // frame 4.
    s.Frames(1);
    EXPECT_FALSE(Input::GetKeyDown("escape"));
    EXPECT_TRUE(Input::GetKey("escape"));
    EXPECT_FALSE(Input::anyKeyDown());
    s.Frames(1);
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::Escape));
    EXPECT_FALSE(Input::GetKey(KeyCode::Escape));
    EXPECT_TRUE(Input::GetKey(KeyCode::S));
    int unknown = 0;
    // The comparison adds 1 for a matching line and 0 for others.
    for (const LogLine& l : Log::Captured()) unknown += l.text == "Input Key named: nokey is unknown";
    EXPECT_EQ(unknown, 1);
    Log::EndCapture();
}

// Collects both callbacks in one list, so a test can check their order relative to each other.
class FocusWatcher : public Component {
    MARBO_COMPONENT(FocusWatcher)
  public:
    std::vector<std::string> seen;
    void OnApplicationFocus(bool f) override { seen.push_back(f ? "focus" : "blur"); }
    void OnApplicationPause(bool p) override { seen.push_back(p ? "pause" : "resume"); }
};
MARBO_DEFINE_TYPE(FocusWatcher)

TEST(InputSystem, FocusPauseAndQuitReachTheGame) {
    ScriptedEngine s("2 focus 0\n3 pause 1\n3 pause 0\n4 focus 1\n5 accel 0.5 0 -1\n6 quit");
    auto* w = GameObject::Create("watcher")->AddComponent<FocusWatcher>();
    EXPECT_EQ(Input::acceleration(), Vec3(0, 0, 0));
    s.Frames(2);
    EXPECT_FALSE(s.engine.Service<InputSystem>()->focused());
    s.Frames(3);
    // Pause and resume arrive in the same frame, and both are delivered in script order; they are
    // not merged into the final state.
    EXPECT_EQ(w->seen, (std::vector<std::string>{"blur", "pause", "resume", "focus"}));
    EXPECT_EQ(Input::acceleration(), Vec3(0.5f, 0, -1));
    // Frame 5 has run and the quit is stamped 6, so the request must not show early.
    EXPECT_FALSE(s.engine.quitRequested);
    s.Frames(1);
    EXPECT_TRUE(s.engine.quitRequested);
}

// The inner block destroys the first engine before the second is made, so that values left behind
// by the old input system would show up below.
TEST(InputSystem, NeutralWithoutAnInputService) {
    {
        Engine withInput;
        InstallInput(withInput).SetScreenSize(Vec2(800, 600));
        EXPECT_EQ(Screen::width(), 800);
        // The pair is rejected as a whole: a width of 0 also discards the height of 500, which is
        // why 600 remains.
        InputSystem::Current()->SetScreenSize(Vec2(0, 500));  // a size that is not positive is ignored
        EXPECT_EQ(Screen::height(), 600);
    }
    Engine e;
    e.Frame(kFrame);
    EXPECT_FALSE(Input::GetMouseButtonDown(0));
    EXPECT_EQ(Input::mousePosition(), Vec2(0, 0));
    // The window size went with the input system that reported it.
    EXPECT_EQ(Screen::width(), 1280);
    EXPECT_EQ(Screen::height(), 720);
}

TEST(InputRecorder, ThinsMovesAndWritesTheScriptFormat) {
    const char* live =
        "2 down 10 20\n"
        "2 move 11 21\n"
        "2 move 12 22\n"
        "3 move 13 23\n"
        "3 up 13 23\n"
        "4 key E\n"
        "5 text héllo\n"
        "6 focus 0\n";
    std::ostringstream out;
    {
        // The recorder is destroyed before the text is read. No EndFrame follows the last event,
        // so the end of its life has to complete the output.
        InputRecorder recorder;
        recorder.Attach(out);
        int64_t frame = 0;
        for (const ScriptedEvent& e : ParseInputScript(live).events) {
            // Closes the previous frame when the number changes. This happens once per change, not
            // once per skipped frame, and also before the first event, where nothing has been
            // recorded yet.
            if (e.frame != frame) recorder.EndFrame();
            frame = e.frame;
            recorder.Record(e.frame, e.event);
        }
    }
    // Of the two moves in frame 2 the last one survives. The move in frame 3 is written ahead of
    // the release, so thinning does not change the order.
    EXPECT_EQ(out.str(),
              "2 down 10 20\n"
              "2 move 12 22\n"
              "3 move 13 23\n"
              "3 up 13 23\n"
              "4 key E\n"
              "5 text héllo\n"
              "6 focus 0\n");
    EXPECT_TRUE(ParseInputScript(out.str()).ok());
}

TEST(InputRecorder, StartRecordingWritesAReplayableFile) {
    const std::string path = std::string(MARBO_BINARY_DIR) + "/input_recording_test.input";
    {
        ScriptedEngine s("2 down 10 20\n3 up 30 40\n3 key Escape\n");
        // An empty string means success; otherwise the result is the error text.
        ASSERT_EQ(s.engine.Service<InputSystem>()->StartRecording(path), "");
        s.Frames(4);
    }
    // The engine and its recording are gone by now, so the file is complete when it is read back.
    const InputScript replay = LoadInputScript(path);
    ASSERT_TRUE(replay.ok()) << replay.error;
    ASSERT_EQ(replay.events.size(), 3u);
    EXPECT_EQ(replay.events[1].frame, 3);
    EXPECT_EQ(replay.events[1].event.kind, InputEventKind::PointerUp);
    EXPECT_EQ(replay.events[1].event.position, Vec2(30, 40));
    EXPECT_EQ(replay.events[2].event.key, KeyCode::Escape);
    // The directory does not exist, so the call must return a message. The temporary engine lives
    // until the end of this statement, which covers the call.
    EXPECT_NE(ScriptedEngine("").engine.Service<InputSystem>()->StartRecording("/nonexistent/dir/x"), "");
}

}  // namespace
}  // namespace marbo
