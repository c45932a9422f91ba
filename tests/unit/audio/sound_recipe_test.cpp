/*
 * Checks recipes by measuring the sound they produce. Most tests pass a JSON text through Make and
 * then examine windows of the clip, with PeakBetween for loudness and FrequencyBetween for pitch.
 * Expected values follow from the recipe's own numbers, and tolerances cover sampling and the
 * coarse count of wave periods. Rejected recipes are compared by their complete error message,
 * which gives the file and, where there is one, the path of the faulty field.
 */
#include "engine/audio/sound_recipe.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/audio/note_names.h"

namespace marbo {
namespace {

// A failed recipe is recorded as a test failure with its error text. ASSERT cannot be used here,
// as the function returns a value.
std::shared_ptr<const AudioClip> Make(const std::string& text) {
    ClipResult r = SynthesizeRecipeText(text, "t.json", "test");
    EXPECT_TRUE(r.ok()) << r.error;
    return r.clip;
}

/// Largest absolute sample of one channel between two times, as a fraction of full scale.
double PeakBetween(const AudioClip& clip, double from, double to, int channel = 0) {
    int peak = 0;
    // Times become frame numbers, and the end is held to the clip's length so that a window may
    // reach past it. A window with no frames gives a peak of 0.
    const auto a = std::size_t(from * kAudioSampleRate),
               b = std::min(clip.FrameCount(), std::size_t(to * kAudioSampleRate));
    // Samples of the channels alternate, so frame f of a channel sits at f * channels + channel:
    // frame 100 of the right channel in stereo is sample 201.
    for (std::size_t f = a; f < b; ++f)
        peak = std::max(peak,
                        std::abs(int(clip.samples[f * std::size_t(clip.channels) + std::size_t(channel)])));
    return peak / 32767.0;
}

/// Upward zero crossings per second in a time window: the fundamental of a plain wave.
double FrequencyBetween(const AudioClip& clip, double from, double to) {
    // Indexes samples directly, so the clip must be mono and the window must lie inside it. The
    // result moves in steps of one crossing per window: 2 Hz over 0.5 s, but 10 Hz over 0.1 s, and
    // the callers' tolerances allow for that.
    int crossings = 0;
    const auto a = std::size_t(from * kAudioSampleRate), b = std::size_t(to * kAudioSampleRate);
    // Starts one sample in because each step looks back at the previous one. A wave that begins at
    // zero has no crossing there, so 440 Hz over 0.5 s counts 219 and gives 438.
    for (std::size_t f = a + 1; f < b; ++f)
        if (clip.samples[f - 1] < 0 && clip.samples[f] >= 0) ++crossings;
    return crossings / (to - from);
}

TEST(NoteNames, ScientificPitch) {
    // Each semitone is a factor of 2^(1/12) from A4: C4 lies nine below, 440 * 2^(-9/12) =
    // 261.6256. F#3 and Gb3 are two spellings of one pitch, and C-1 has a negative octave.
    const std::pair<const char*, double> cases[] = {{"A4", 440.0},     {"C4", 261.6256},   {"A0", 27.5},
                                                    {"F#3", 184.9972}, {"Gb3", 184.9972},  {"Bb2", 116.5409},
                                                    {"C-1", 8.1758},   {"B9", 15804.2656}, {"E5", 659.2551}};
    for (const auto& [name, hz] : cases) {
        auto f = NoteFrequency(name);
        ASSERT_TRUE(f) << name;
        EXPECT_NEAR(*f, hz, 0.001) << name;
    }
    // Refused are a missing octave, a letter outside A to G, lower case, an octave of 10, an
    // unknown accidental and trailing text.
    for (const char* bad : {"", "A", "H4", "a4", "C#", "C10", "Cx4", "C4 "})
        EXPECT_FALSE(NoteFrequency(bad)) << bad;
}

TEST(SoundRecipe, ToneHasItsLengthLevelAndPitch) {
    auto clip = Make(R"({"layers": [{"type": "tone", "wave": "sine", "frequency": 440, "duration": 0.5,
        "volume": 0.5, "envelope": {"attack": 0, "decay": 0, "sustain": 1, "release": 0}}]})");
    EXPECT_EQ(clip->channels, 1);
    // With a release of 0 nothing is added to the duration, so 0.5 s is exactly 22050 frames at
    // 44100 Hz.
    EXPECT_EQ(clip->FrameCount(), 22050u);
    EXPECT_DOUBLE_EQ(clip->Length(), 0.5);
    EXPECT_NEAR(clip->Peak() / 32767.0, 0.5, 0.005);
    EXPECT_NEAR(FrequencyBetween(*clip, 0.0, 0.5), 440.0, 4.0);
}

TEST(SoundRecipe, EveryWaveShapeReachesItsVolume) {
    for (const char* wave : {"sine", "square", "triangle", "saw"}) {
        auto clip = Make(std::string(R"({"layers": [{"type": "tone", "wave": ")") + wave +
                         R"(", "frequency": 220, "duration": 0.2, "volume": 0.8}]})");
        // Volume is the peak of the wave, whatever its shape, and not its loudness or energy.
        EXPECT_NEAR(clip->Peak() / 32767.0, 0.8, 0.01) << wave;
        EXPECT_NEAR(FrequencyBetween(*clip, 0.0, 0.2), 220.0, 10.0) << wave;
    }
}

TEST(SoundRecipe, SlideGlidesBetweenFrequencies) {
    auto clip = Make(R"({"layers": [{"type": "tone", "wave": "sine", "frequency": 200, "slideTo": 800,
        "duration": 1.0, "envelope": {"release": 0}}]})");
    // The pitch changes by equal ratios, 200 * 4^t, and the middle of each window stands for its
    // average: about 214 Hz at 0.05 s and 746 Hz at 0.95 s.
    EXPECT_NEAR(FrequencyBetween(*clip, 0.0, 0.1), 200 * std::pow(4.0, 0.05), 20.0);
    // This window tells the curve apart from a straight line, which would be at 500 Hz half-way
    // through.
    EXPECT_NEAR(FrequencyBetween(*clip, 0.45, 0.55), 400.0, 20.0);
    EXPECT_NEAR(FrequencyBetween(*clip, 0.9, 1.0), 200 * std::pow(4.0, 0.95), 30.0);
}

TEST(SoundRecipe, EnvelopeShapesAttackDecaySustainRelease) {
    // A square wave sits at its full level all the time, so the measured peak is the envelope
    // itself.
    auto clip = Make(R"({"layers": [{"type": "tone", "wave": "square", "frequency": 1000, "duration": 0.4,
        "envelope": {"attack": 0.1, "decay": 0.1, "sustain": 0.5, "release": 0.1}}]})");
    // Attack and decay lie within the 0.4 s duration, while the release of 0.1 s comes after it.
    EXPECT_DOUBLE_EQ(clip->Length(), 0.5);
    EXPECT_NEAR(PeakBetween(*clip, 0.0, 0.01), 0.1, 0.02);   // rising
    EXPECT_NEAR(PeakBetween(*clip, 0.09, 0.11), 1.0, 0.02);  // top of the attack
    EXPECT_NEAR(PeakBetween(*clip, 0.25, 0.4), 0.5, 0.01);   // sustain
    // The level falls from 0.5 to 0 between 0.4 and 0.5 s. The loudest point is the window's
    // start, where 0.6 of it is left: 0.3.
    EXPECT_NEAR(PeakBetween(*clip, 0.44, 0.46), 0.3, 0.03);  // half-way through the release
    EXPECT_LT(PeakBetween(*clip, 0.495, 0.5), 0.03);
}

TEST(SoundRecipe, MelodyFollowsTempoRestsAndChords) {
    // 120 beats a minute: half a second a beat. C4 (0–0.45 s), a rest, then an E4+G4 chord of two beats.
    auto clip = Make(R"({"layers": [{"type": "melody", "tempo": 120, "voices": [
        {"wave": "sine", "notes": "C4 r | E4+G4:2", "volume": 0.4, "envelope": {"attack": 0, "release": 0}}]}]})");
    // Four beats of 0.5 s: one for C4, one for the rest and two for the chord. The bar line takes
    // no time.
    EXPECT_DOUBLE_EQ(clip->Length(), 2.0);
    EXPECT_NEAR(FrequencyBetween(*clip, 0.0, 0.45), 261.6, 5.0);
    // By default a note sounds for 0.9 of its length. C4 stops at 0.45 s and the chord at 1.9 s,
    // with exact silence after each.
    EXPECT_EQ(PeakBetween(*clip, 0.46, 1.0), 0.0);
    // One note alone reaches only 0.4.
    EXPECT_GT(PeakBetween(*clip, 1.0, 1.9), 0.6);  // both notes of the chord add up
    EXPECT_EQ(PeakBetween(*clip, 1.91, 2.0), 0.0);
}

TEST(SoundRecipe, SecondVoiceAndRepeatShareTheTempo) {
    auto clip = Make(R"({"layers": [{"type": "melody", "tempo": 60, "voices": [
        {"wave": "sine", "notes": "A4", "repeat": 3, "volume": 0.3},
        {"wave": "sine", "notes": "r:2 A5", "volume": 0.3}]}]})");
    // Both voices last three beats of 1 s: A4 three times, and a rest of two beats followed by A5.
    EXPECT_DOUBLE_EQ(clip->Length(), 3.0);
    EXPECT_NEAR(FrequencyBetween(*clip, 1.0, 1.8), 440.0, 5.0);
    // Either voice alone peaks at 0.3, so a level above 0.45 needs both.
    EXPECT_GT(PeakBetween(*clip, 2.0, 2.8), 0.45);  // both voices sound in the third beat
}

TEST(SoundRecipe, StereoPanAndLayerStart) {
    auto clip = Make(R"({"channels": 2, "layers": [
        {"type": "tone", "wave": "sine", "frequency": 300, "duration": 0.2, "pan": -1},
        {"type": "noise", "duration": 0.1, "start": 0.3, "pan": 1, "volume": 0.5}]})");
    EXPECT_EQ(clip->channels, 2);
    // At pan -1 the tone is in the left channel only and at pan 1 the noise is in the right only,
    // so the opposite channel must be exactly zero.
    EXPECT_GT(PeakBetween(*clip, 0.0, 0.2, 0), 0.9);
    EXPECT_EQ(PeakBetween(*clip, 0.0, 0.25, 1), 0.0);
    // The gap begins at 0.22 s to leave out the tone's short default release.
    EXPECT_EQ(PeakBetween(*clip, 0.22, 0.3, 0), 0.0);
    EXPECT_GT(PeakBetween(*clip, 0.3, 0.4, 1), 0.3);
    EXPECT_EQ(PeakBetween(*clip, 0.3, 0.42, 0), 0.0);
}

TEST(SoundRecipe, SynthesisIsDeterministicAndSeeded) {
    const std::string a = R"({"layers": [{"type": "noise", "duration": 0.2, "seed": 4, "cutoff": 800},
        {"type": "tone", "wave": "saw", "frequency": 97, "slideTo": 300, "duration": 0.2}]})";
    std::string b = a;
    // The 9 characters replaced are the whole seed entry. If the text in the recipe changes, find
    // fails and replace throws.
    b.replace(b.find("\"seed\": 4"), 9, "\"seed\": 5");
    EXPECT_EQ(Make(a)->samples, Make(a)->samples);
    // The saw layer is the same in both recipes, so the difference comes from the noise seed.
    EXPECT_NE(Make(a)->samples, Make(b)->samples);
}

TEST(SoundRecipe, LoopWrapsReleaseTailsOntoTheStart) {
    // This is a printf format, so the recipe may contain no percent sign besides the one
    // placeholder.
    const char* text = R"({"loop": %s, "layers": [{"type": "melody", "tempo": 60, "voices": [
        {"wave": "sine", "notes": "r:0.5 C4:0.5", "gate": 1, "envelope": {"release": 0.3}}]}]})";
    char looped[512], once[512];
    std::snprintf(looped, sizeof looped, text, "true");
    std::snprintf(once, sizeof once, text, "false");
    // Two half beats at 1 s a beat make 1.0 s. A gate of 1 holds the note to the end, and its
    // release adds 0.3 s.
    EXPECT_DOUBLE_EQ(Make(once)->Length(), 1.3);
    auto loop = Make(looped);
    // A loop keeps its musical length of 1.0 s, and the 0.3 s tail is mixed into the opening rest.
    // That rest is silent again from 0.3 s until the note at 0.5 s.
    EXPECT_DOUBLE_EQ(loop->Length(), 1.0);
    EXPECT_GT(PeakBetween(*loop, 0.0, 0.1), 0.5);  // the tail of the note, carried over the loop point
    EXPECT_EQ(PeakBetween(*loop, 0.31, 0.5), 0.0);
}

TEST(SoundRecipe, LoudMixesClipInsteadOfWrapping) {
    auto clip = Make(R"({"gain": 2, "layers": [
        {"type": "tone", "wave": "square", "frequency": 100, "duration": 0.1, "envelope": {"attack": 0}},
        {"type": "tone", "wave": "square", "frequency": 100, "duration": 0.1, "envelope": {"attack": 0}}]})");
    // Two full-scale waves in step, doubled by the gain, ask for four times the range. The 4000
    // samples stay inside the 0.1 s duration of 4410, before the release begins.
    for (std::size_t i = 0; i < 4000; ++i) EXPECT_EQ(std::abs(clip->samples[i]), 32767) << i;
}

TEST(SoundRecipe, MalformedRecipesNameTheFileAndTheFault) {
    // Fields without braces, so that cases can add faulty ones beside a valid layer.
    const std::string tone = R"("type": "tone", "wave": "sine", "frequency": 440, "duration": 0.1)";
    // Bar lines are not counted in note positions: in "C4 | D4 H4" the bad note is notes[2]. The
    // length limit applies to the finished sound: 100 beats at 1 s, repeated, make 200.0 s, and
    // 119.95 + 0.1 + 0.01 of release is 120.06, printed as 120.1.
    const std::pair<std::string, std::string> cases[] = {
        {"{\"layers\": [\n  {\"type\": }]}", "t.json: malformed JSON at line 2, column 12"},
        {"[]", "t.json: expected an object at the top level"},
        // Found by fuzzing: a number too large for a double stopped the program.
        {R"({"layers": [{"type": "tone", "slide": 4E444444}]})",
         "t.json: unreadable JSON ([json.exception.out_of_range.406] number overflow parsing '4E444444')"},
        {"{}", "t.json: missing field \"layers\""},
        {R"({"layers": {}})", "t.json: layers: expected a list"},
        {R"({"layers": []})", "t.json: layers: expected at least one layer"},
        {R"({"channels": 3, "layers": [{)" + tone + "}]}", "t.json: channels: must be between 1 and 2"},
        {R"({"loop": "yes", "layers": [{)" + tone + "}]}", "t.json: loop: expected true or false"},
        {R"({"volume": 1, "layers": [{)" + tone + "}]}", "t.json: unknown field \"volume\""},
        {R"({"layers": [{)" + tone + R"(, "freq": 3}]})", "t.json: layers[0]: unknown field \"freq\""},
        {R"({"layers": [{"type": "bell"}]})",
         "t.json: layers[0].type: unknown layer type \"bell\" (expected tone, noise or melody)"},
        {R"({"layers": [{"wave": "sine"}]})", "t.json: layers[0]: missing field \"type\""},
        {R"({"layers": [{"type": "tone", "wave": "sin", "frequency": 440, "duration": 1}]})",
         "t.json: layers[0].wave: unknown wave \"sin\" (expected sine, square, triangle, saw)"},
        {R"({"layers": [{"type": "tone", "wave": "sine", "frequency": "440", "duration": 1}]})",
         "t.json: layers[0].frequency: expected a number"},
        {R"({"layers": [{"type": "tone", "wave": "sine", "frequency": 0, "duration": 1}]})",
         "t.json: layers[0].frequency: must be between 1 and 20000"},
        {R"({"layers": [{"type": "tone", "wave": "sine", "frequency": 440}]})",
         "t.json: layers[0]: missing field \"duration\""},
        {R"({"layers": [{"type": "noise", "duration": 0}]})",
         "t.json: layers[0].duration: must be greater than 0 and at most 120"},
        {R"({"layers": [{"type": "noise", "duration": 1, "seed": 1.5}]})",
         "t.json: layers[0].seed: expected a whole number"},
        {R"({"layers": [{)" + tone + R"(, "envelope": {"sustain": 1.5}}]})",
         "t.json: layers[0].envelope.sustain: must be between 0 and 1"},
        {R"({"layers": [{)" + tone + R"(, "envelope": {"hold": 1}}]})",
         "t.json: layers[0].envelope: unknown field \"hold\""},
        {R"({"layers": [{"type": "melody", "voices": []}]})", "t.json: layers[0]: missing field \"tempo\""},
        {R"({"layers": [{"type": "melody", "tempo": 90, "voices": []}]})",
         "t.json: layers[0].voices: expected at least one voice"},
        {R"({"layers": [{"type": "melody", "tempo": 90, "voices": [{"wave": "sine", "notes": "C4"},
            {"wave": "square", "notes": "C4 | D4 H4"}]}]})",
         "t.json: layers[0].voices[1].notes[2]: unknown note \"H4\""},
        {R"({"layers": [{"type": "melody", "tempo": 90, "voices": [{"wave": "sine", "notes": "C4:0"}]}]})",
         "t.json: layers[0].voices[0].notes[0]: bad length \"0\" (expected beats greater than 0)"},
        {R"({"layers": [{"type": "melody", "tempo": 90, "voices": [{"wave": "sine", "notes": "C4+x"}]}]})",
         "t.json: layers[0].voices[0].notes[0]: unknown note \"x\""},
        {R"({"layers": [{"type": "melody", "tempo": 90, "voices": [{"wave": "sine", "notes": "30000"}]}]})",
         "t.json: layers[0].voices[0].notes[0]: note \"30000\" is outside 1 to 20000 Hz"},
        {R"({"layers": [{"type": "melody", "tempo": 90, "voices": [{"wave": "sine", "notes": " | "}]}]})",
         "t.json: layers[0].voices[0].notes: expected at least one note"},
        {R"({"layers": [{"type": "melody", "tempo": 60, "voices": [{"wave": "sine", "notes": "C4:100",
            "repeat": 2}]}]})",
         "t.json: sound is 200.0 s long (limit 120 s)"},
        {R"({"layers": [{)" + tone + R"(, "start": 119.95}]})",
         "t.json: sound is 120.1 s long (limit 120 s)"},
    };
    for (const auto& [text, message] : cases) {
        RecipeResult r = ParseSoundRecipe(text, "t.json");
        // The whole message is compared, so any change of wording in the parser has to be made
        // here too.
        EXPECT_EQ(r.error, message) << text;
        // Synthesis must refuse whatever the parser refuses.
        EXPECT_FALSE(SynthesizeRecipeText(text, "t.json", "x").ok()) << text;
    }
}

TEST(SoundRecipe, MissingFileIsReported) {
    ClipResult r = LoadSoundRecipe("/nonexistent/jump.json", "jump");
    EXPECT_FALSE(r.ok());
    // The path is reported as it was passed, not the clip's name.
    EXPECT_EQ(r.error, "/nonexistent/jump.json: cannot open file");
}

}  // namespace
}  // namespace marbo
