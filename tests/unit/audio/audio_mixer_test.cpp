/*
 * Checks the path from a volume in decibels to the gain a backend plays with. The conversion is
 * tested alone, then the mixer's one named parameter, then the shared mixer in Audio together with
 * null backends that record the gain they were given.
 */
#include "engine/audio/audio_mixer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/audio/audio.h"
#include "engine/audio/null_audio_backend.h"

namespace marbo {
namespace {

TEST(AudioMixer, DecibelsToGain) {
    const float inf = std::numeric_limits<float>::infinity();
    // Gain is 10^(dB/20), so -20 gives 0.1 and -6.0206 gives 0.5. From -80 down the result is
    // exactly 0, although the formula would still give 0.0001 there; above 20 dB it stays at 10,
    // and NaN gives silence.
    const std::pair<float, float> cases[] = {{0.f, 1.f},     {-6.0206f, 0.5f},     {-20.f, 0.1f},
                                             {-40.f, 0.01f}, {-79.9f, 1.0116e-4f}, {-80.f, 0.f},
                                             {-100.f, 0.f},  {-inf, 0.f},          {6.0206f, 2.f},
                                             {20.f, 10.f},   {35.f, 10.f},         {std::nanf(""), 0.f}};
    for (const auto& [db, gain] : cases) EXPECT_NEAR(DecibelsToGain(db), gain, gain * 1e-3f + 1e-9f) << db;
    EXPECT_EQ(DecibelsToGain(-80.f), 0.f);
    EXPECT_EQ(DecibelsToGain(0.f), 1.f);
}

TEST(AudioMixer, ExposesMainVolumeOnly) {
    AudioMixer mixer;
    float value = 123.f;
    ASSERT_TRUE(mixer.GetFloat("MainVolume", value));
    EXPECT_EQ(value, 0.f);
    EXPECT_EQ(mixer.MasterGain(), 1.f);

    EXPECT_TRUE(mixer.SetFloat("MainVolume", -20.f));
    ASSERT_TRUE(mixer.GetFloat("MainVolume", value));
    EXPECT_EQ(value, -20.f);
    EXPECT_NEAR(mixer.MasterGain(), 0.1f, 1e-6f);

    // A marker value: a failed GetFloat must leave the caller's variable as it was. The names also
    // show that case matters.
    value = 7.f;
    EXPECT_FALSE(mixer.SetFloat("mainVolume", -10.f));
    EXPECT_FALSE(mixer.GetFloat("MusicVolume", value));
    EXPECT_EQ(value, 7.f);
    // NaN is refused and the level set earlier, -20 dB, stays in force.
    EXPECT_FALSE(mixer.SetFloat("MainVolume", std::nanf("")));
    ASSERT_TRUE(mixer.GetFloat("MainVolume", value));
    EXPECT_EQ(value, -20.f);
}

TEST(AudioMixer, MainVolumeScalesEveryBackendInstalled) {
    // Audio is shared between tests, so this one starts from a shut-down state.
    Audio::Shutdown();
    NullAudioBackend& first = Audio::InstallNullBackend();
    AudioClip clip;
    clip.name = "tick";
    clip.samples.assign(441, 1000);
    auto shared = std::make_shared<const AudioClip>(clip);

    ASSERT_TRUE(Audio::Mixer().SetFloat("MainVolume", -80.f));
    EXPECT_EQ(first.MasterGain(), 0.f);
    first.Play(shared, 0.7f, false);
    // The event keeps the master gain and the sound's own volume apart: 0.7 is reported unscaled
    // even though the master is silent.
    EXPECT_EQ(first.Events().back().masterGain, 0.f);
    EXPECT_EQ(first.Events().back().volume, 0.7f);

    // A backend installed later picks up the level in force.
    Audio::Mixer().SetFloat("MainVolume", -6.0206f);
    NullAudioBackend& second = Audio::InstallNullBackend();
    EXPECT_NEAR(second.MasterGain(), 0.5f, 1e-4f);
    // Shutting down also returns the main volume to 0 dB. `value` starts at 1 so that the 0 read
    // below must come from the mixer.
    Audio::Shutdown();
    float value = 1.f;
    Audio::Mixer().GetFloat("MainVolume", value);
    EXPECT_EQ(value, 0.f);
}

}  // namespace
}  // namespace marbo
