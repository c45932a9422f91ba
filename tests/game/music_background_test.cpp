/*
 * Runs the background music component inside a loaded cube scene and checks which track it starts
 * and how a temporary lowering of the volume is undone. Expected tracks are predicted by reseeding
 * the random generator, and the tracks that did start are read back from the recorded audio
 * events. The lowering tests step frame by frame in game time, so a volume that comes back too
 * early fails at the frame where it happens. Calls that overlap share one count, and the volume
 * must be back once that count is zero.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "tests/game/cube_fixture.h"

using namespace marbo;
using namespace marbo::game;
using namespace marbo::game::testing;

namespace {

// The volume expected right after a load. It is not 1, so a restore to full volume would fail the
// checks.
constexpr float kStartVolume = 0.8f;

class MusicBackgroundTest : public CubeFixture {
  protected:
    // Looked up again on every call, so no pointer is kept across the repeated Load() calls in the
    // loops below.
    BackgroundMusic* music() const { return GameObject::Find("Music")->GetComponent<BackgroundMusic>(); }
    AudioSource* source() const { return GameObject::Find("Music")->GetComponent<AudioSource>(); }
    float volume() const { return source()->volume(); }
    // The names of the tracks started so far, in order.
    std::vector<std::string> TracksPlayed() const {
        std::vector<std::string> out;
        // rfind with position 0 can match only at the start of the name, so Play events of clips
        // without the "track" prefix are left out.
        for (const AudioEvent& e : audio->Events())
            if (e.kind == AudioEvent::Kind::Play && e.clip.rfind("track", 0) == 0) out.push_back(e.clip);
        return out;
    }
    // Runs until `seconds` of game time have passed since `from`, checking the volume every frame.
    void RunLowUntil(float from, float seconds) {
        // The small tolerance absorbs rounding in the summed frame times; without it one more
        // frame could run and find the volume already restored. With `seconds` at 0 the loop does
        // not run.
        while (Time::time() + 1e-4f < from + seconds) {
            EXPECT_FLOAT_EQ(volume(), BackgroundMusic::kLoweredVolume) << "at " << Time::time() - from;
            Frames(1);
        }
    }
};

TEST_F(MusicBackgroundTest, TheSceneStartsOneTrackDrawnUniformlyFromTheList) {
    std::set<std::string> seen;
    for (uint32_t seed = 1; seed <= 12; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        // The first draw after seeding predicts the track, and seeding again makes the scene
        // repeat that draw. This holds only while loading takes no other random number before
        // choosing the track.
        Random::InitState(seed);
        const int expected = Random::Range(0, 3);
        Random::InitState(seed);
        audio->ClearEvents();
        Load();
        const auto played = TracksPlayed();
        // An assertion, because played[0] is read next and must exist.
        ASSERT_EQ(played.size(), 1u);
        EXPECT_EQ(played[0], "track" + std::to_string(expected));
        EXPECT_EQ(source()->clip()->name, played[0]);
        EXPECT_TRUE(source()->isPlaying());
        seen.insert(played[0]);
    }
    // Twelve seeds have to reach the three tracks between them, which a fixed choice would not.
    EXPECT_EQ(seen.size(), 3u);
}

TEST_F(MusicBackgroundTest, SetAudioPlaysTheTrackAskedFor) {
    Load();
    audio->ClearEvents();
    music()->SetAudio(2);
    EXPECT_EQ(TracksPlayed(), std::vector<std::string>{"track2"});
    // 3 is one past the last track and -1 is below the first: neither starts anything nor replaces
    // the clip.
    music()->SetAudio(3);
    music()->SetAudio(-1);
    EXPECT_EQ(TracksPlayed().size(), 1u);
    EXPECT_EQ(source()->clip()->name, "track2");
}

TEST_F(MusicBackgroundTest, LoweringLastsTwelveSecondsOfGameTime) {
    Load();
    ASSERT_FLOAT_EQ(volume(), kStartVolume);
    const float start = Time::time();
    music()->LowVolumeForSecend(12);
    RunLowUntil(start, 6.f);
    // Stopped time holds the music low.
    Time::SetTimeScale(0);
    // Counts frames instead of calling RunLowUntil, which would loop forever while game time
    // stands still.
    for (int i = 0; i < 300; ++i) {
        Frames(1);
        ASSERT_FLOAT_EQ(volume(), BackgroundMusic::kLoweredVolume);
    }
    Time::SetTimeScale(1);
    const float resumed = Time::time();
    RunLowUntil(resumed, 6.f);
    // Two frames of slack, since RunLowUntil may stop a hair before the lowering ends.
    Frames(2);
    EXPECT_FLOAT_EQ(volume(), kStartVolume);
    EXPECT_EQ(music()->loweringCount(), 0);
}

TEST_F(MusicBackgroundTest, OverlappingLoweringsGiveTheVolumeBackWhenTheLastEnds) {
    struct Case {
        const char* name;
        float secondAfter;   // seconds after the first call
        float secondLength;  // the second call's length; the first lasts 12 s
        float lowFor;        // seconds the music stays low after the first call
    };
    // The music stays low until the later end: 5 + 12 = 17 s in the first case, but 12 s in the
    // second, where the short call is over after 1 + 2 = 3 s.
    const Case cases[] = {
        {"second ends last", 5.f, 12.f, 17.f},
        {"second ends first", 1.f, 2.f, 12.f},
        {"both at once", 0.f, 12.f, 12.f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Load();
        const float start = Time::time();
        music()->LowVolumeForSecend(12);
        RunLowUntil(start, c.secondAfter);
        music()->LowVolumeForSecend(c.secondLength);
        RunLowUntil(start, c.lowFor);
        Frames(2);
        EXPECT_FLOAT_EQ(volume(), kStartVolume);
        EXPECT_EQ(music()->loweringCount(), 0);
    }
}

TEST_F(MusicBackgroundTest, ALoweringAfterTheLastOneEndedRemembersTheVolumeAgain) {
    Load();
    music()->LowVolumeForSecend(1);
    Seconds(1.5f);
    ASSERT_FLOAT_EQ(volume(), kStartVolume);
    // A new volume between two lowerings shows that the second one stores the current value: a
    // remembered 0.8 would fail the last check.
    source()->SetVolume(0.5f);
    music()->LowVolumeForSecend(1);
    EXPECT_FLOAT_EQ(volume(), BackgroundMusic::kLoweredVolume);
    Seconds(1.5f);
    EXPECT_FLOAT_EQ(volume(), 0.5f);
}

TEST_F(MusicBackgroundTest, SwitchingTheMusicObjectOffGivesTheVolumeBack) {
    Load();
    music()->LowVolumeForSecend(12);
    Seconds(1.f);
    // Kept in a variable so that the checks on the inactive object need no lookup by name.
    GameObject* object = GameObject::Find("Music");
    object->SetActive(false);
    // No frame runs in between, so switching off must restore the volume at once, with about 11 s
    // of the lowering left.
    EXPECT_FLOAT_EQ(object->GetComponent<AudioSource>()->volume(), kStartVolume);
    object->SetActive(true);
    EXPECT_EQ(object->GetComponent<BackgroundMusic>()->loweringCount(), 0);
}

}  // namespace
