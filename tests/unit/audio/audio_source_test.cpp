/*
 * Tests AudioSource against a null backend that plays nothing but records each event. The fixture
 * installs that backend and attaches Audio to an engine, so running engine frames moves the sounds
 * on in time. Tests build a source, call it or change its object, and then read both the source's
 * own state and the backend's events and voices. The two views can differ, as with a paused sound,
 * which the source reports as not playing while the backend still holds its voice.
 */
#include "engine/audio/audio_source.h"

#include <gtest/gtest.h>

#include "engine/audio/audio.h"
#include "engine/audio/null_audio_backend.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "tests/support/fresh_state_test.h"

namespace marbo {
namespace {

using Kind = AudioEvent::Kind;

class AudioSourceTest : public marbo::test::FreshStateTest {
  protected:
    void SetUp() override {
        FreshStateTest::SetUp();
        // Whatever an earlier test left in Audio goes first; then the backend is installed, and
        // Audio is attached to this test's engine.
        Audio::Shutdown();
        backend = &Audio::InstallNullBackend();
        Audio::AttachTo(engine);
        Log::SetQuiet(true);
        Log::BeginCapture();
    }
    void TearDown() override {
        Log::EndCapture();
        Log::SetQuiet(false);
        // Runs while `engine` still exists, since the fixture's members are destroyed only after
        // TearDown.
        Audio::Shutdown();
    }

    static std::shared_ptr<const AudioClip> Clip(const char* name, double seconds) {
        auto clip = std::make_shared<AudioClip>();
        clip->name = name;
        // The samples are all zero because only the length matters here: it decides when the
        // backend ends the sound.
        clip->samples.assign(std::size_t(seconds * kAudioSampleRate), 0);
        return clip;
    }

    /// A source on a fresh object, set up while the object is inactive (as a scene file sets its fields).
    AudioSource* MakeSource(std::shared_ptr<const AudioClip> clip, bool playOnAwake, bool active = true) {
        GameObject* go = GameObject::Create("Speaker");
        // The object is switched off before the component is added and switched on only after the
        // fields are set. Activation is what acts on playOnAwake, so the clip and the flag must be
        // in place by then.
        go->SetActive(false);
        auto* source = go->AddComponent<AudioSource>();
        source->SetClip(std::move(clip));
        source->playOnAwake = playOnAwake;
        go->SetActive(active);
        return source;
    }

    // Runs frames of a fixed 1/60 s, so 6 frames are 0.1 s of sound.
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.Frame(1.f / 60);
    }

    Engine engine;
    // Points to the backend that Audio handed out in SetUp; the fixture does not own it, and it is
    // not for use after Audio::Shutdown.
    NullAudioBackend* backend = nullptr;
};

TEST_F(AudioSourceTest, PlayOnAwakeStartsWhenTheObjectBecomesActive) {
    AudioSource* quiet = MakeSource(Clip("button", 0.1), false);
    AudioSource* music = MakeSource(Clip("music1", 30.0), true, false);
    // One source is active without playOnAwake, the other has playOnAwake but is inactive, so
    // neither may have started.
    EXPECT_EQ(backend->Events().size(), 0u);
    music->gameObject().SetActive(true);
    EXPECT_TRUE(music->isPlaying());
    EXPECT_FALSE(quiet->isPlaying());
    EXPECT_EQ(backend->PlayCount("music1"), 1);

    music->gameObject().SetActive(false);  // deactivating stops the sound
    EXPECT_FALSE(music->isPlaying());
    EXPECT_EQ(backend->Events().back().kind, Kind::Stop);
    music->gameObject().SetActive(true);  // and reactivating plays it again from the start
    EXPECT_EQ(backend->PlayCount("music1"), 2);
}

TEST_F(AudioSourceTest, PlayingEndsAfterTheClipInUnscaledTime) {
    AudioSource* source = MakeSource(Clip("win_jingle", 0.5), false);
    Time::SetTimeScale(0.f);  // a paused game still hears its sounds end
    source->Play();
    // The clip lasts 30 frames. The checks stand one frame on either side, at 29 and 31, so
    // rounding in the summed frame times cannot decide the result.
    Frames(29);
    EXPECT_TRUE(source->isPlaying());
    Frames(2);
    EXPECT_FALSE(source->isPlaying());
    // A sound that runs out is recorded as End, whereas one cut short is recorded as Stop.
    EXPECT_EQ(backend->Events().back().kind, Kind::End);
    Time::SetTimeScale(1.f);
}

TEST_F(AudioSourceTest, PlayRestartsAndStopEndsOneShotsToo) {
    AudioSource* source = MakeSource(Clip("type", 0.2), false);
    source->Play();
    Frames(3);
    source->Play();
    // Play, then Stop and Play for the restart. The size is asserted because the lines below index
    // into the list.
    ASSERT_EQ(backend->Events().size(), 3u);
    EXPECT_EQ(backend->Events()[1].kind, Kind::Stop);
    EXPECT_EQ(backend->Events()[2].kind, Kind::Play);
    EXPECT_EQ(backend->Events()[2].frame, 3u);

    source->PlayOneShot(Clip("diamond", 1.0), 0.5f);
    EXPECT_EQ(backend->Events().back().volume, 0.5f);
    // Two voices are sounding now, the source's clip and the one-shot, and a single Stop must end
    // both.
    source->Stop();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_FALSE(backend->IsClipPlaying("diamond"));
    EXPECT_FALSE(backend->IsClipPlaying("type"));
}

TEST_F(AudioSourceTest, VolumeAppliesToThePlayingSound) {
    AudioSource* source = MakeSource(Clip("music3", 30.0), false);
    source->SetVolume(0.6f);
    source->SetLoop(true);
    source->Play();
    EXPECT_EQ(backend->Events().back().volume, 0.6f);
    EXPECT_TRUE(backend->Events().back().loop);
    // The change must reach the voice already sounding, so the backend records a Volume event
    // without a new Play.
    source->SetVolume(0.05f);
    EXPECT_EQ(backend->Events().back().kind, Kind::Volume);
    EXPECT_EQ(backend->Events().back().volume, 0.05f);
    // Values above 1 are cut to 1.
    source->SetVolume(1.5f);
    EXPECT_EQ(source->volume(), 1.f);
}

TEST_F(AudioSourceTest, PauseHoldsAndPlayResumes) {
    AudioSource* source = MakeSource(Clip("music2", 1.0), false);
    source->Play();
    const VoiceId voice = backend->Events().back().voice;
    Frames(6);
    source->Pause();
    EXPECT_FALSE(source->isPlaying());
    // Two seconds pass, twice the clip's length, so a voice that kept running while paused would
    // have ended by now.
    Frames(120);
    EXPECT_TRUE(backend->IsPlaying(voice));
    source->Play();  // resumes the paused sound rather than starting anew
    EXPECT_TRUE(source->isPlaying());
    EXPECT_EQ(backend->PlayCount("music2"), 1);
    // The position is still that of the 6 frames before the pause, 0.1 s.
    EXPECT_NEAR(backend->Position(voice), 0.1, 1e-6);
}

TEST_F(AudioSourceTest, DisabledSourceRefusesToPlay) {
    AudioSource* source = MakeSource(Clip("jump", 0.2), false);
    source->SetEnabled(false);
    source->Play();
    EXPECT_TRUE(Log::Contains(LogLevel::Warning, "Can not play a disabled audio source"));
    EXPECT_EQ(backend->PlayCount("jump"), 0);

    // This source is enabled and set to play on awake but has no clip: neither activation nor Play
    // may reach the backend, and the warning names the object.
    AudioSource* empty = MakeSource(nullptr, true);
    empty->Play();
    EXPECT_TRUE(Log::Contains(LogLevel::Warning, "AudioSource on \"Speaker\" has no clip to play"));
    EXPECT_EQ(backend->Events().size(), 0u);
}

TEST_F(AudioSourceTest, DestroyingTheObjectStopsItsSound) {
    AudioSource* source = MakeSource(Clip("music1", 30.0), false);
    source->Play();
    GameObject::Destroy(&source->gameObject());
    // The sound is checked after a further frame, by which time the destruction must have taken
    // effect.
    Frames(1);
    EXPECT_FALSE(backend->IsClipPlaying("music1"));
    EXPECT_EQ(backend->Events().back().kind, Kind::Stop);
}

TEST_F(AudioSourceTest, CopiesKeepSettingsButNotTheSound) {
    AudioSource* source = MakeSource(Clip("land", 1.0), false);
    source->SetVolume(0.3f);
    source->Play();
    // Copied while the original is sounding: the copy shares the clip and has the same volume, but
    // holds no voice, and the play count stays at 1.
    GameObject* copy = GameObject::Instantiate(source->gameObject());
    auto* copied = copy->GetComponent<AudioSource>();
    ASSERT_NE(copied, nullptr);
    EXPECT_EQ(copied->volume(), 0.3f);
    EXPECT_EQ(copied->clip(), source->clip());
    EXPECT_FALSE(copied->isPlaying());
    EXPECT_EQ(backend->PlayCount("land"), 1);
}

}  // namespace
}  // namespace marbo
