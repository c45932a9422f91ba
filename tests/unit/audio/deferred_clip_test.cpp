// Recipes load as deferred clips: checked at once, synthesised on first use, and kept on disk between runs
// when the library has a cache folder.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <numbers>

#include "engine/audio/audio.h"
#include "engine/audio/clip_library.h"
#include "engine/audio/null_audio_backend.h"
#include "engine/audio/pcm_cache.h"
#include "engine/audio/sound_recipe.h"
#include "engine/core/log.h"
#include "tests/support/fresh_state_test.h"
#include "tests/support/temp_content_dir.h"

namespace marbo {
namespace {

namespace fs = std::filesystem;

// The longest layer sets the length: 0.3 s plus a 0.01 s release gives 0.31 s, or 13671 frames at
// 44100 Hz. In stereo that makes 27342 samples.
constexpr const char* kChord = R"({"channels": 2, "layers": [
    {"type": "tone", "wave": "sine", "frequency": 440, "duration": 0.3, "pan": -0.5},
    {"type": "tone", "wave": "square", "frequency": 220, "slideTo": 330, "duration": 0.2, "volume": 0.3},
    {"type": "noise", "duration": 0.1, "volume": 0.2, "cutoff": 2000}]})";

class DeferredClipTest : public marbo::test::FreshStateTest {
  protected:
    // The recipe is on disk before the library is pointed at its folder. The quiet flag belongs to
    // the global log and would outlast the test, so TearDown has to undo it.
    void SetUp() override {
        FreshStateTest::SetUp();
        temp.Write("sounds/chord.json", kChord);
        library.SetRoot((temp.path() / "sounds").string());
        library.SetCacheFolder(cache.string());
        Log::SetQuiet(true);
    }
    void TearDown() override { Log::SetQuiet(false); }

    // Reference samples come straight from the recipe text, past library and cache, so neither can
    // influence the expected value. EXPECT is used because gtest's ASSERT macros need a function
    // returning void.
    std::vector<std::int16_t> Synthesised() const {
        ClipResult r = SynthesizeRecipeText(kChord, "chord.json", "chord");
        EXPECT_TRUE(r.ok()) << r.error;
        return r.clip->samples;
    }
    std::uint64_t Key() const { return PcmCache::RecipeKey(kChord); }

    // Members are initialised in declaration order: cache needs temp, and cacheFile needs cache.
    // Destruction runs backwards, so the library goes before the folder it reads from.
    marbo::test::TempContentDir temp{"deferred_clips"};
    fs::path cache = temp.path() / "cache";
    fs::path cacheFile = cache / "chord.pcm";
    ClipLibrary library;
};

TEST_F(DeferredClipTest, LoadingKnowsTheLengthAndMakesTheSamplesOnlyWhenAskedFor) {
    std::shared_ptr<const AudioClip> clip = library.Get("chord");
    ASSERT_NE(clip, nullptr);
    EXPECT_TRUE(clip->IsDeferred());
    EXPECT_EQ(clip->channels, 2);
    EXPECT_EQ(clip->FrameCount(), std::size_t(std::llround(0.31 * kAudioSampleRate)))
        << "duration plus the default release";
    EXPECT_FALSE(fs::exists(cacheFile));

    // A silent backend plays it by its length alone.
    NullAudioBackend& backend = Audio::InstallNullBackend();
    // The voice is still on at 0.2 s and over at 0.4 s, as 0.31 s lies between them.
    const VoiceId voice = backend.Play(clip, 1.f, false);
    backend.Advance(0.2);
    EXPECT_TRUE(backend.IsPlaying(voice));
    backend.Advance(0.2);
    EXPECT_FALSE(backend.IsPlaying(voice));
    EXPECT_TRUE(clip->IsDeferred()) << "nothing heard, nothing synthesised";

    // Pcm() is the call that triggers synthesis. The two checks after it rely on it having run.
    EXPECT_EQ(clip->Pcm(), Synthesised());
    EXPECT_FALSE(clip->IsDeferred());
    EXPECT_TRUE(fs::exists(cacheFile)) << "the first synthesis is kept for the next run";
}

TEST_F(DeferredClipTest, AKeptClipIsReadBackInsteadOfSynthesised) {
    // Samples no synthesis would make, filed under this recipe's key: reading them proves the file is used.
    std::vector<std::int16_t> marked(std::size_t(std::llround(0.31 * kAudioSampleRate)) * 2, 1234);
    // This has to happen before the first Pcm() call, or the library would synthesise instead.
    // Write returns an error text, which is empty on success.
    ASSERT_EQ(PcmCache::Write(cacheFile, Key(), 2, marked), "");
    EXPECT_EQ(library.Get("chord")->Pcm(), marked);
}

TEST_F(DeferredClipTest, AStaleShortOrDamagedFileIsIgnoredAndWrittenAgain) {
    const std::vector<std::int16_t> good = Synthesised();
    // Offset of the first sample in the file. Adding good.size() bytes keeps only half of the
    // data, since each of the 27342 samples takes two bytes; byte 1000 past it falls in sample
    // 500.
    const std::uint64_t header = 40;
    struct Case {
        const char* what;
        std::function<void()> spoil;
    };
    const Case cases[] = {
        {"another recipe's samples", [&] { PcmCache::Write(cacheFile, Key() + 1, 2, good); }},
        {"the wrong channel count", [&] { PcmCache::Write(cacheFile, Key(), 1, good); }},
        {"cut short", [&] { fs::resize_file(cacheFile, header + good.size()); }},
        {"only a header", [&] { fs::resize_file(cacheFile, 20); }},
        {"one more byte", [&] { std::ofstream(cacheFile, std::ios::app | std::ios::binary).put('x'); }},
        {"a changed sample",
         [&] {
             std::fstream f(cacheFile, std::ios::in | std::ios::out | std::ios::binary);
             f.seekp(std::streamoff(header + 1000));
             f.put('\x7f');
         }},
        {"not a cache file", [&] { std::ofstream(cacheFile, std::ios::trunc) << "RIFF....WAVEfmt "; }},
    };
    for (const Case& c : cases) {
        ASSERT_EQ(PcmCache::Write(cacheFile, Key(), 2, good), "");
        c.spoil();
        // A new library holds no clip yet, so its samples can come only from the file or from
        // synthesis.
        ClipLibrary fresh;
        fresh.SetRoot(library.Root());
        fresh.SetCacheFolder(cache.string());
        EXPECT_EQ(fresh.Get("chord")->Pcm(), good) << c.what;
        // The first two cases store the right samples under a wrong key or channel count, so the
        // check above would pass even if the file were accepted. Reading with the right key and
        // two channels shows that it was replaced.
        EXPECT_EQ(PcmCache::Read(cacheFile, Key(), 2, good.size()), good) << c.what << ": written again";
    }
}

TEST_F(DeferredClipTest, AnUnwritableCacheOnlyWarnsAndTheClipStillPlays) {
    // A plain file now occupies the folder's path, so no cache file can be created beneath it.
    temp.Write("cache", "a file where the folder should be");
    Log::BeginCapture();
    EXPECT_EQ(library.Get("chord")->Pcm(), Synthesised());
    const bool warned = std::any_of(Log::Captured().begin(), Log::Captured().end(), [](const LogLine& l) {
        return l.level == LogLevel::Warning &&
               l.text.find("cannot write the sound cache") != std::string::npos;
    });
    Log::EndCapture();
    EXPECT_TRUE(warned);
}

TEST(FastSynthesis, ASineStaysWithinAStepOfTheExactWave) {
    // 1 s of 997 Hz (no common factor with the sample rate, so every phase is visited) at half scale.
    ClipResult r = SynthesizeRecipeText(
        R"({"layers": [{"type": "tone", "wave": "sine", "frequency": 997, "duration": 1, "volume": 0.5,
            "envelope": {"attack": 0.0001, "release": 0.0001}}]})",
        "t.json", "sine");
    ASSERT_TRUE(r.ok()) << r.error;
    double squares = 0;
    int worst = 0;
    // Attack and release last 0.0001 s, about 4 frames each, so skipping 100 frames at either end
    // leaves only the steady part.
    const std::size_t from = 100, to = kAudioSampleRate - 100;  // clear of the envelope's edges
    for (std::size_t i = from; i < to; ++i) {
        const double exact =
            0.5 * std::sin(2 * std::numbers::pi * 997.0 * double(i) / kAudioSampleRate) * 32767;
        const double d = r.clip->samples[i] - exact;
        squares += d * d;
        // Rounding to whole steps means a limit of 1 accepts differences just under 1.5.
        worst = std::max(worst, int(std::lround(std::abs(d))));
    }
    // Rounding to the nearest step alone gives an RMS error of about 0.29, so 0.6 allows roughly
    // twice that.
    EXPECT_LT(std::sqrt(squares / double(to - from)), 0.6) << "RMS difference in 16-bit steps";
    EXPECT_LE(worst, 1);
}

}  // namespace
}  // namespace marbo
