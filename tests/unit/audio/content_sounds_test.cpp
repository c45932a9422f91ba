/*
 * Builds the sounds that ship with the program and checks their level, length and channel count.
 * Both tests share one library, so a clip that has been synthesised once is reused.
 */
#include <gtest/gtest.h>

#include "engine/audio/clip_library.h"

namespace marbo {
namespace {

/// The shipped sound folder, made once for all tests here (the music takes a moment to synthesise).
ClipLibrary& Library() {
    // A local static is set up on the first call only. The folder is joined to the macro as
    // adjacent string literals, so the macro must itself be a string literal.
    static ClipLibrary library = [] {
        ClipLibrary l;
        l.SetRoot(MARBO_CONTENT_DIR "/sounds");
        return l;
    }();
    return library;
}

TEST(ContentSounds, EveryRecipeLoadsWithoutClipping) {
    ClipLibrary& library = Library();
    // LoadAll returns the error texts, so an empty list means that each recipe was built; a
    // failure prints its reasons here.
    EXPECT_EQ(library.LoadAll(), std::vector<std::string>{});
    for (const std::string& name : library.Names()) {
        auto clip = library.Get(name);
        ASSERT_NE(clip, nullptr) << name;
        EXPECT_GT(clip->Peak(), 3000) << name << " is nearly silent";
        // 32767 is the largest 16-bit sample, so a peak that reaches it counts as clipping.
        EXPECT_LT(clip->Peak(), 32767) << name << " clips";
    }
}

TEST(ContentSounds, StarterSetIsComplete) {
    ClipLibrary& library = Library();
    for (const char* name : {"jump", "land", "bump", "diamond", "button", "type"}) {
        auto clip = library.Get(name);
        // Asserted before the clip is used, so a missing sound stops the test with its name
        // instead of a null access.
        ASSERT_NE(clip, nullptr) << name;
        EXPECT_LT(clip->Length(), 1.0) << name << " is an effect and should be short";
    }
    for (const char* name : {"win_jingle", "lose"}) {
        auto clip = library.Get(name);
        ASSERT_NE(clip, nullptr) << name;
        EXPECT_GT(clip->Length(), 1.0) << name;
        EXPECT_LT(clip->Length(), 4.0) << name;
    }
    // Music must be in stereo and last 20 to 40 seconds, both ends included, unlike the strict
    // limits for effects and jingles above.
    for (const char* name : {"music1", "music2", "music3", "party"}) {
        auto clip = library.Get(name);
        ASSERT_NE(clip, nullptr) << name;
        EXPECT_EQ(clip->channels, 2) << name;
        EXPECT_GE(clip->Length(), 20.0) << name;
        EXPECT_LE(clip->Length(), 40.0) << name;
    }
}

}  // namespace
}  // namespace marbo
