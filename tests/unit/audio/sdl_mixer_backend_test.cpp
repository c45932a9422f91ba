#include "engine/audio/sdl_mixer_backend.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <thread>

#include "engine/audio/audio.h"
#include "engine/audio/sound_recipe.h"
#include "engine/core/log.h"
#include "tests/support/fresh_state_test.h"

namespace marbo {
namespace {

namespace fs = std::filesystem;

/// Sets an environment variable for the scope and puts the old value back.
class ScopedEnv {
  public:
    ScopedEnv(const char* name, const std::string& value) : m_name(name) {
        if (const char* old = std::getenv(name)) m_old = old;
        ::setenv(name, value.c_str(), 1);
    }
    ~ScopedEnv() {
        if (m_old)
            ::setenv(m_name, m_old->c_str(), 1);
        else
            ::unsetenv(m_name);
    }

  private:
    const char* m_name;
    std::optional<std::string> m_old;
};

class SdlMixerBackendTest : public marbo::test::FreshStateTest {
  protected:
    void SetUp() override {
        FreshStateTest::SetUp();
        Audio::Shutdown();
        Log::SetQuiet(true);
        Log::BeginCapture();
    }
    void TearDown() override {
        Audio::Shutdown();
        Log::EndCapture();
        Log::SetQuiet(false);
    }

    /// Plays a 0.2 s sine at half scale through SDL's "disk" driver, which writes the final mix (16-bit
    /// stereo) to a file, and returns the samples written.
    std::vector<std::int16_t> RecordToDisk(float mainVolumeDb) {
        const fs::path file =
            fs::temp_directory_path() / ("marbo_audio_disk_" + std::to_string(::getpid()) + ".raw");
        ScopedEnv driver("SDL_AUDIODRIVER", "disk");
        ScopedEnv output("SDL_DISKAUDIOFILE", file.string());
        // The disk driver paces itself like a sound card; 1 ms a buffer lets it run about 20 times faster.
        ScopedEnv delay("SDL_DISKAUDIODELAY", "1");

        Audio::Mixer().SetFloat("MainVolume", mainVolumeDb);
        SdlMixerBackend::OpenResult opened = SdlMixerBackend::Open();
        EXPECT_TRUE(opened.backend) << opened.error;
        if (!opened.backend) return {};
        EXPECT_EQ(opened.backend->DriverName(), "disk");
        AudioBackend& backend = Audio::InstallBackend(std::move(opened.backend));

        ClipResult tone =
            SynthesizeRecipeText(R"({"layers": [{"type": "tone", "wave": "sine", "frequency": 440,
            "duration": 0.2, "volume": 0.5, "envelope": {"attack": 0, "release": 0}}]})",
                                 "tone.json", "tone");
        const VoiceId voice = backend.Play(tone.clip, 1.f, false);
        EXPECT_NE(voice, kNoVoice);

        // REAL-TIME WAIT: the mixer runs on SDL's audio thread. Wait (normally a few tens of milliseconds; at
        // most 20 s, which only a hang reaches on a busy machine) until the tone has finished and a little
        // more audio has been written after it.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        std::error_code ec;
        const std::uintmax_t tail = 4 * 4096;
        std::uintmax_t sizeAtEnd = 0;
        while (std::chrono::steady_clock::now() < deadline) {
            const std::uintmax_t size = fs::file_size(file, ec);
            if (!backend.IsPlaying(voice)) {
                if (sizeAtEnd == 0) sizeAtEnd = size;
                if (size >= sizeAtEnd + tail) break;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        EXPECT_FALSE(backend.IsPlaying(voice)) << "the tone did not finish within 20 s";
        Audio::Shutdown();  // closes the device, which flushes and closes the file

        std::vector<std::int16_t> samples(std::size_t(fs::file_size(file, ec)) / sizeof(std::int16_t));
        std::ifstream(file, std::ios::binary)
            .read(reinterpret_cast<char*>(samples.data()),
                  std::streamsize(samples.size() * sizeof(std::int16_t)));
        fs::remove(file, ec);
        // At least the tone's 0.2 s of stereo must have been written.
        EXPECT_GE(samples.size(), std::size_t(0.2 * kAudioSampleRate * 2));
        return samples;
    }

    static int Peak(const std::vector<std::int16_t>& samples) {
        int peak = 0;
        for (std::int16_t s : samples) peak = std::max(peak, std::abs(int(s)));
        return peak;
    }
};

TEST_F(SdlMixerBackendTest, ToneIsMixedIntoTheDeviceOutputAtTheMasterLevel) {
    const std::pair<float, int> cases[] = {{0.f, 16383}, {-20.f, 1638}, {-80.f, 0}};
    for (const auto& [db, peak] : cases) {
        const std::vector<std::int16_t> samples = RecordToDisk(db);
        EXPECT_NEAR(Peak(samples), peak, 2 + peak / 100) << db << " dB";
    }
}

TEST_F(SdlMixerBackendTest, FallsBackToTheDummyDriverWhenTheDeviceCannotOpen) {
    ScopedEnv driver("SDL_AUDIODRIVER", "no_such_driver");
    SdlMixerBackend::OpenResult opened = SdlMixerBackend::Open();
    ASSERT_TRUE(opened.backend) << opened.error;
    EXPECT_EQ(opened.backend->DriverName(), "dummy");
    ASSERT_FALSE(Log::Captured().empty());
    EXPECT_EQ(Log::Captured()[0].level, LogLevel::Warning);
    EXPECT_EQ(Log::Captured()[0].text.rfind("Audio: SDL_InitSubSystem(audio) failed: ", 0), 0u)
        << Log::Captured()[0].text;
    EXPECT_TRUE(Log::Contains(LogLevel::Info, "Audio: SDL mixer open on the \"dummy\" driver"));

    // Only one device at a time; a second open says so instead of disturbing the first.
    SdlMixerBackend::OpenResult second = SdlMixerBackend::Open();
    EXPECT_FALSE(second.backend);
    EXPECT_EQ(second.error, "Audio: the SDL mixer is already open");

    // Voices on the dummy driver still come and go.
    AudioBackend& backend = Audio::InstallBackend(std::move(opened.backend));
    auto clip = std::make_shared<AudioClip>();
    clip->name = "long";
    clip->samples.assign(kAudioSampleRate * 10, 100);
    const VoiceId voice = backend.Play(clip, 0.5f, true);
    EXPECT_TRUE(backend.IsPlaying(voice));
    backend.Stop(voice);
    EXPECT_FALSE(backend.IsPlaying(voice));
}

}  // namespace
}  // namespace marbo
