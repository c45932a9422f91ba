/*
 * Drives the silent backend by hand and checks which voices play, where they are and what the
 * event list records. Time moves only through Advance, which also counts frames, so no test waits
 * for real audio. The steps are binary fractions such as 0.125, whose sums are exact, and times
 * can therefore be compared with EXPECT_EQ.
 */
#include "engine/audio/null_audio_backend.h"

#include <gtest/gtest.h>

namespace marbo {
namespace {

// Silent samples suffice, because only their number matters: 0.5 s becomes 22050 samples.
std::shared_ptr<const AudioClip> Clip(const char* name, double seconds) {
    auto clip = std::make_shared<AudioClip>();
    clip->name = name;
    clip->samples.assign(std::size_t(seconds * kAudioSampleRate), 0);
    return clip;
}

using Kind = AudioEvent::Kind;

TEST(NullAudioBackend, RecordsPlaysAndStopsWithTheClock) {
    NullAudioBackend b;
    // Moving the clock before the first Play gives that event time 0.25 and frame 1, which default
    // zeros could not imitate.
    b.Advance(0.25);
    const VoiceId jump = b.Play(Clip("jump", 1.0), 0.8f, false);
    b.Advance(0.25);
    const VoiceId music = b.Play(Clip("music1", 30.0), 0.5f, true);
    b.Stop(jump);
    b.Stop(jump);  // a second stop of the same voice changes nothing

    ASSERT_EQ(b.Events().size(), 3u);
    const AudioEvent& e0 = b.Events()[0];
    EXPECT_EQ(e0.kind, Kind::Play);
    EXPECT_EQ(e0.clip, "jump");
    EXPECT_EQ(e0.voice, jump);
    EXPECT_EQ(e0.volume, 0.8f);
    EXPECT_FALSE(e0.loop);
    EXPECT_EQ(e0.time, 0.25);
    EXPECT_EQ(e0.frame, 1u);
    EXPECT_EQ(b.Events()[1].clip, "music1");
    EXPECT_TRUE(b.Events()[1].loop);
    EXPECT_EQ(b.Events()[2].kind, Kind::Stop);
    EXPECT_EQ(b.Events()[2].clip, "jump");
    EXPECT_EQ(b.Events()[2].time, 0.5);
    EXPECT_FALSE(b.IsPlaying(jump));
    EXPECT_TRUE(b.IsPlaying(music));
    EXPECT_EQ(b.PlayCount("jump"), 1);
    EXPECT_EQ(b.PlayCount("land"), 0);
}

TEST(NullAudioBackend, PlayingEndsWhenTheClipLengthHasElapsed) {
    NullAudioBackend b;
    const VoiceId v = b.Play(Clip("land", 0.5), 1.f, false);
    for (int frame = 0; frame < 3; ++frame) {
        b.Advance(0.125);
        EXPECT_TRUE(b.IsPlaying(v)) << frame;
    }
    EXPECT_EQ(b.Position(v), 0.375);
    // The fourth step reaches exactly 0.5 s, and a voice ends on reaching its length. This is
    // recorded as End, unlike the Stop of an explicit call, and Position turns negative.
    b.Advance(0.125);
    EXPECT_FALSE(b.IsPlaying(v));
    EXPECT_FALSE(b.IsClipPlaying("land"));
    EXPECT_LT(b.Position(v), 0.0);
    EXPECT_EQ(b.Events().back().kind, Kind::End);
    EXPECT_EQ(b.Events().back().time, 0.5);
    EXPECT_EQ(b.Events().back().frame, 4u);
}

TEST(NullAudioBackend, LoopingWrapsAndPausingHoldsThePosition) {
    NullAudioBackend b;
    const VoiceId v = b.Play(Clip("music2", 1.0), 1.f, true);
    for (int i = 0; i < 10; ++i) b.Advance(0.25);
    EXPECT_TRUE(b.IsPlaying(v));
    // Ten steps make 2.5 s; two whole passes of the 1 s clip drop out and 0.5 s remains.
    EXPECT_EQ(b.Position(v), 0.5);

    b.Pause(v);
    b.Advance(5.0);
    // A paused voice still counts as playing.
    EXPECT_TRUE(b.IsPlaying(v));
    EXPECT_EQ(b.Position(v), 0.5);
    b.Resume(v);
    b.Advance(0.25);
    EXPECT_EQ(b.Position(v), 0.75);

    b.SetVolume(v, 0.05f);
    EXPECT_EQ(b.Volume(v), 0.05f);
    EXPECT_EQ(b.Events().back().kind, Kind::Volume);
    b.StopAll();
    EXPECT_FALSE(b.IsPlaying(v));
    EXPECT_EQ(b.Events().back().kind, Kind::Stop);
}

TEST(NullAudioBackend, IdsAreNeverReused) {
    NullAudioBackend a, b;
    const VoiceId first = a.Play(Clip("x", 0.1), 1.f, false);
    a.Stop(first);
    const VoiceId second = a.Play(Clip("x", 0.1), 1.f, false);
    // Ids differ between backends too, so a voice handed to the wrong one is unknown there instead
    // of matching another sound.
    const VoiceId other = b.Play(Clip("x", 0.1), 1.f, false);
    EXPECT_NE(first, second);
    EXPECT_NE(second, other);
    EXPECT_FALSE(a.IsPlaying(first));
    EXPECT_FALSE(a.IsPlaying(other));
    EXPECT_EQ(a.Play(nullptr, 1.f, false), kNoVoice);
}

}  // namespace
}  // namespace marbo
