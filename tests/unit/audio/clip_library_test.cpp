/*
 * Tests how named clips are found, built and kept, using a temporary folder of small files. Get
 * returns a shared clip and logs a failure, while Load hands back a result with either a clip or
 * an error text. The fixture's own library covers recipes, WAV files and bad names. The last test
 * goes through the shared library in Audio instead, because that is where an AudioSource field
 * looks up its clip name.
 */
#include "engine/audio/clip_library.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "engine/audio/audio.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/sound_recipe.h"
#include "engine/core/log.h"
#include "tests/support/fresh_state_test.h"
#include "tests/support/temp_content_dir.h"

namespace marbo {
namespace {

namespace fs = std::filesystem;

class ClipFolder : public marbo::test::FreshStateTest {
  protected:
    void SetUp() override {
        FreshStateTest::SetUp();
        Write("beep.json",
              R"({"layers": [{"type": "tone", "wave": "sine", "frequency": 880, "duration": 0.1}]})");
        // The same kind of recipe without its duration, so the file is found but cannot be built.
        Write("broken.json", R"({"layers": [{"type": "tone", "wave": "sine", "frequency": 880}]})");
        // Neither a recipe nor a WAV file; it must not turn up among the library's names.
        Write("notes.txt", "not a clip");
        library.SetRoot(dir.string());
        Log::SetQuiet(true);
        Log::BeginCapture();
    }
    void TearDown() override {
        Log::EndCapture();
        Log::SetQuiet(false);
    }
    void Write(const std::string& name, const std::string& text) { temp.Write(name, text); }

    marbo::test::TempContentDir temp{"audio_clips"};
    // Initialised from `temp`, so it must stay declared after it.
    fs::path dir = temp.path();
    ClipLibrary library;
};

TEST_F(ClipFolder, LoadsByNameOnceAndKeepsTheClip) {
    auto beep = library.Get("beep");
    ASSERT_NE(beep, nullptr);
    EXPECT_EQ(beep->name, "beep");
    // Compares pointers: the second call must return the same clip and not an equal one built
    // anew.
    EXPECT_EQ(library.Get("beep"), beep);
    // Names come from the files present, without their extension, so a recipe that fails to build
    // is listed too.
    EXPECT_EQ(library.Names(), (std::vector<std::string>{"beep", "broken"}));
}

TEST_F(ClipFolder, FailuresAreLoggedOnceWithTheirReason) {
    const std::string brokenError =
        (dir / "broken.json").string() + ": layers[0]: missing field \"duration\"";
    EXPECT_EQ(library.Get("broken"), nullptr);
    // The second request fails in the same way but adds no log line, as the count below shows.
    EXPECT_EQ(library.Get("broken"), nullptr);
    ASSERT_EQ(Log::Captured().size(), 1u);
    EXPECT_EQ(Log::Captured()[0].text, brokenError);
    // LoadAll returns the reason again even though it has already been logged, so a caller can
    // still collect the errors.
    EXPECT_EQ(library.LoadAll(), std::vector<std::string>{brokenError});

    const std::pair<const char*, std::string> cases[] = {
        {"missing", "Audio: no clip \"missing\" in " + dir.string()},
        {"../beep", "Audio: \"../beep\" is not a valid clip name"},
        {"/etc/passwd", "Audio: \"/etc/passwd\" is not a valid clip name"},
        {"", "Audio: \"\" is not a valid clip name"}};
    // A name that is a path is refused as a name, with a different message from the one for a clip
    // that is merely absent.
    for (const auto& [name, error] : cases) EXPECT_EQ(library.Load(name).error, error) << name;
}

TEST_F(ClipFolder, WavFilesLoadAndConvertToTheEngineRate) {
    ClipResult beep = library.Load("beep");
    ASSERT_TRUE(beep.ok());
    ASSERT_EQ(WriteWavClip(*beep.clip, (dir / "copy.wav").string()), "");
    // The WAV was written after SetRoot, so the library has to find files added later. The samples
    // must match exactly, as the round trip needs no rate conversion.
    ClipResult copy = library.Load("copy");
    ASSERT_TRUE(copy.ok()) << copy.error;
    EXPECT_FALSE(beep.clip->Pcm().empty());
    EXPECT_EQ(copy.clip->Pcm(), beep.clip->Pcm());

    // 11025 stereo frames marked as 22050 Hz are half a second; they come out at 44100 Hz, still 0.5 s long.
    AudioClip half;
    half.channels = 2;
    // Samples are interleaved, two per frame, so this makes 11025 frames.
    half.samples.assign(2 * 11025, 3000);
    ASSERT_EQ(WriteWavClip(half, (dir / "half.wav").string()), "");
    {
        // Opening for both reading and writing keeps the contents, where writing alone would empty
        // the file. The rate is patched in place at byte 24, where a plain WAV header holds the
        // sample rate, followed by the byte rate. The enclosing block closes the file before it is
        // loaded.
        std::fstream f(dir / "half.wav", std::ios::in | std::ios::out | std::ios::binary);
        const unsigned char rate[8] = {0x22, 0x56, 0, 0, 0x88, 0x58, 0x01, 0};  // 22050 Hz, 88200 bytes/s
        f.seekp(24);
        f.write(reinterpret_cast<const char*>(rate), 8);
    }
    ClipResult converted = LoadWavClip((dir / "half.wav").string(), "half");
    ASSERT_TRUE(converted.ok()) << converted.error;
    EXPECT_EQ(converted.clip->channels, 2);
    // Were the header's rate ignored, 11025 frames at 44100 Hz would last only 0.25 s.
    EXPECT_NEAR(converted.clip->Length(), 0.5, 0.002);
    // The left sample of frame 10000, well inside the clip. A constant input must keep its level
    // when converted.
    EXPECT_NEAR(converted.clip->samples[2 * 10000], 3000, 10);

    Write("junk.wav", "RIFF1234WAVEjunk");
    ClipResult junk = library.Load("junk");
    // Only the start of the message is compared; the detail after the bracket is left open.
    EXPECT_EQ(junk.error.rfind((dir / "junk.wav").string() + ": cannot read WAV (", 0), 0u) << junk.error;
}

TEST_F(ClipFolder, SceneFieldsNameClipsInTheAudioLibrary) {
    // A resolver that finds nothing, so a clip that still loads must have come from the audio
    // library.
    struct NoRefs : RefResolver {
        GameObject* FindObject(std::string_view, std::string&) override { return nullptr; }
        const Asset* FindAsset(std::string_view, std::string_view, std::string&) override { return nullptr; }
    } refs;
    Audio::Clips().SetRoot(dir.string());
    const FieldBase* field = AudioSource::StaticType().FindField("clip");
    ASSERT_NE(field, nullptr);
    AudioSource source;
    EXPECT_EQ(field->Read(&source, "beep", refs), "");
    ASSERT_NE(source.clip(), nullptr);
    EXPECT_EQ(source.clip()->name, "beep");
    EXPECT_EQ(field->Write(&source), "beep");
    EXPECT_EQ(field->Read(&source, "nothing", refs), "Audio: no clip \"nothing\" in " + dir.string());
    EXPECT_EQ(field->Read(&source, 5, refs), JsonTypeError("a clip name", 5));
    // Null is a valid value that clears the clip; the checks before it show that a wrong name or
    // type gives an error text.
    EXPECT_EQ(field->Read(&source, nullptr, refs), "");
    EXPECT_EQ(source.clip(), nullptr);
    Audio::Shutdown();
}

}  // namespace
}  // namespace marbo
