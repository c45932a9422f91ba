// The one reset every fixture starts with: whatever a test left in the process-wide state is gone.
#include "tests/support/process_state.h"

#include <gtest/gtest.h>

#include "engine/audio/audio.h"
#include "engine/audio/audio_mixer.h"
#include "engine/content/content.h"
#include "engine/core/log.h"
#include "engine/core/screen.h"
#include "engine/platform/application.h"
#include "engine/render/render_settings.h"
#include "engine/render/sprite_library.h"
#include "engine/runtime/runtime.h"
#include "engine/store/player_prefs.h"
#include "engine/text/localization.h"
#include "tests/support/temp_content_dir.h"

namespace marbo::test {
namespace {

// Leaves something behind in every global the reset owns.
void Dirty() {
    Log::SetQuiet(true);
    PlayerPrefs::SetInt("Diamond", 99);
    Application::SetTargetFrameRate(30);
    // The .invalid domain is reserved and never resolves. What counts is the entry the call leaves
    // in openedUrls.
    Application::OpenURL("https://example.invalid/");
    RenderSettings::SetAmbientLight(Color{1, 0, 0, 1});
    SpriteLibrary::Add("leftover", Picture{});
    Audio::Mixer().SetFloat(AudioMixer::kMainVolume, -40.f);
    Audio::Clips().SetRoot("/nowhere");
    Screen::SetSize(640, 480);
}

TEST(ProcessStateTest, ResetRestoresEveryGlobalToItsStartValue) {
    // The expected values are read from the running process before Dirty changes them, so the test
    // doesn't repeat the defaults. The screen size at the end is the exception and is written out.
    const int frameRate = Application::targetFrameRate();
    const Color ambient = RenderSettings::ambientLight();
    const std::string clipRoot = Audio::Clips().Root();
    float volume = 0;
    Audio::Mixer().GetFloat(AudioMixer::kMainVolume, volume);

    Dirty();
    ResetProcessState();

    EXPECT_FALSE(PlayerPrefs::HasKey("Diamond"));
    EXPECT_EQ(Application::targetFrameRate(), frameRate);
    EXPECT_TRUE(Application::openedUrls().empty());
    EXPECT_EQ(RenderSettings::ambientLight(), ambient);
    EXPECT_EQ(SpriteLibrary::Find("leftover"), nullptr);
    // A start value the mixer is not expected to hold: if GetFloat left it untouched, the
    // comparison would fail instead of passing by chance.
    float after = 1234;
    Audio::Mixer().GetFloat(AudioMixer::kMainVolume, after);
    EXPECT_EQ(after, volume);
    EXPECT_EQ(Audio::Clips().Root(), clipRoot);
    EXPECT_EQ(Screen::width(), 1280);
    EXPECT_EQ(Screen::height(), 720);
}

// KeepShipped protects one folder only. Content from a temporary folder goes even when keeping is
// asked, the shipped folder survives that call, and a plain reset clears it too.
TEST(ProcessStateTest, ContentIsClearedUnlessItIsTheShippedFolderAndKeepingIsAsked) {
    {
        TempContentDir dir("reset");
        dir.Write("build.json", R"({"scenes": ["main"]})");
        dir.Write("scenes/main.json", R"({"objects": []})");
        // The load has to succeed first, or the empty scene list after the reset would prove
        // nothing.
        ASSERT_TRUE(Content::Get().Load(dir.path()).empty());
        ResetProcessState(ContentReset::KeepShipped);
        EXPECT_TRUE(Content::Get().SceneNames().empty()) << "only the shipped folder is kept";
    }
    RegisterEngineTypes();
    LoadContent(MARBO_CONTENT_DIR);
    ASSERT_TRUE(ShippedContentLoaded());
    // A wrong root shows that the reset repairs the clip folder even when it keeps the content:
    // the root becomes the sounds folder of the kept content, not the start value.
    Audio::Clips().SetRoot("/nowhere");
    ResetProcessState(ContentReset::KeepShipped);
    EXPECT_TRUE(ShippedContentLoaded());
    EXPECT_EQ(Audio::Clips().Root(), (Content::Get().dir() / "sounds").string()) << "its sounds stay reachable";
    ResetProcessState();
    EXPECT_FALSE(ShippedContentLoaded());
}

}  // namespace
}  // namespace marbo::test
