/*
 * Turns the JSON text of a sound into timed SoundEvents and those into a clip. ParseSoundRecipe
 * parses the text and has a RecipeReader walk it from ReadRoot down through layers and voices,
 * adding events as it goes; a method that returns false ends the walk, and the first error text is
 * what the caller gets. SynthesizeRecipeText renders at once, whereas LoadSoundRecipe checks the
 * recipe now and leaves the rendering to a deferred function that tries the disk cache first.
 */
#include "engine/audio/sound_recipe.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/audio/note_names.h"
#include "engine/audio/pcm_cache.h"
#include "engine/audio/sound_synth.h"
#include "engine/core/log.h"

namespace marbo {
namespace {

using nlohmann::json;

constexpr double kInf = std::numeric_limits<double>::infinity();

// %g drops trailing zeros, so a limit reads "0.5" in an error text where std::to_string would give
// "0.500000".
std::string Num(double v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g", v);
    return buf;
}

// Extends the path shown in error texts, as in "layers[0].voices[1].gate". The root has an empty
// path, so its fields get no leading dot.
std::string Join(const std::string& where, std::string_view key) {
    return where.empty() ? std::string(key) : where + "." + std::string(key);
}

std::string Index(const std::string& where, std::size_t i) {
    return where + "[" + std::to_string(i) + "]";
}

/// Allowed values of a number field; the text of the error follows the kind of range.
struct Range {
    double min;
    double max;
    bool minExclusive = false;

    // minExclusive opens the lower end only; the upper end is part of the range.
    bool Contains(double v) const { return (minExclusive ? v > min : v >= min) && v <= max; }
    std::string Describe() const {
        if (max == kInf) return (minExclusive ? "must be greater than " : "must be at least ") + Num(min);
        if (minExclusive) return "must be greater than " + Num(min) + " and at most " + Num(max);
        return "must be between " + Num(min) + " and " + Num(max);
    }
};

constexpr Range kFrequency{1, 20000};
// Zero is excluded, which lets ReadRoot use a duration of 0 to mean that none was given.
constexpr Range kSeconds{0, kMaxRecipeSeconds, true};
constexpr Range kStart{0, kMaxRecipeSeconds};
constexpr Range kUnit{0, 1};
constexpr Range kPan{-1, 1};
constexpr Range kEnvelopeTime{0, 10};

/// Melody-wide settings a voice inherits unless it sets its own.
struct VoiceDefaults {
    double start = 0.0;
    double secondsPerBeat = 0.5;
    // Multiplied with the voice's own volume, not replaced by it: 0.5 here and 0.8 in the voice
    // give 0.4. Pan and envelope are the settings a voice can replace.
    double volume = 1.0;
    double pan = 0.0;
    Envelope envelope;
};

// Reads one document. The first error and the melody end are kept for the life of the object, so
// each document needs a new reader. The Read methods for single fields leave their output alone
// when an optional field is absent, so the caller puts the default there beforehand.
class RecipeReader {
  public:
    explicit RecipeReader(std::string_view source) : m_source(source) {}

    const std::string& error() const { return m_error; }

    // Settings come first, then the layers, then the length, which depends on the loop flag and on
    // the events of all layers. After a false result the recipe may be partly filled.
    bool ReadRoot(const json& root, SoundRecipe& recipe) {
        if (!root.is_object()) return Fail("", "expected an object at the top level");
        if (!CheckFields(root, "", {"channels", "gain", "loop", "duration", "layers"})) return false;
        long long channels = 1;
        double duration = 0.0;
        if (!ReadInt(root, "", "channels", channels, 1, 2, false)) return false;
        if (!ReadNumber(root, "", "gain", recipe.gain, {0, 4}, false)) return false;
        if (!ReadBool(root, "", "loop", recipe.loop, false)) return false;
        if (!ReadNumber(root, "", "duration", duration, kSeconds, false)) return false;
        // Narrowed only after ReadInt has confirmed 1 or 2.
        recipe.channels = int(channels);
        if (!root.contains("layers")) return Fail("", "missing field \"layers\"");
        const json& layers = root["layers"];
        if (!layers.is_array()) return Fail("layers", "expected a list");
        if (layers.empty()) return Fail("layers", "expected at least one layer");
        for (std::size_t i = 0; i < layers.size(); ++i)
            if (!ReadLayer(layers[i], Index("layers", i), recipe)) return false;

        // Without a given duration the sound lasts until its latest end. A tone at 1 s with a gate
        // of 0.5 s and a release of 0.2 s ends at 1.7 s, or at 1.5 s in a loop, where the release
        // adds no length. Starting from m_melodyEnd counts rests at the end of a melody, which
        // leave no event.
        double end = m_melodyEnd;
        for (const SoundEvent& e : recipe.events)
            end = std::max(end, e.start + e.gate + (recipe.loop ? 0.0 : e.envelope.release));
        // A given duration wins even when the events run longer. The check that follows is still
        // needed for a computed length, since a start and a gate that are each within the limit
        // can add up to more.
        recipe.length = duration > 0.0 ? duration : end;
        return CheckLength(recipe.length);
    }

  private:
    // Keeps the first error, which is the closest to the cause, and drops later ones. It returns
    // false so that callers can pass the result straight on. The text reads "source: path: what",
    // without the path for errors at the root.
    bool Fail(const std::string& where, const std::string& what) {
        if (m_error.empty()) m_error = m_source + ": " + (where.empty() ? "" : where + ": ") + what;
        return false;
    }

    bool CheckLength(double seconds) {
        if (seconds <= kMaxRecipeSeconds) return true;
        char buf[96];
        std::snprintf(buf, sizeof buf, "sound is %.1f s long (limit %g s)", seconds, kMaxRecipeSeconds);
        return Fail("", buf);
    }

    // Refuses unlisted keys, so that a misspelt "volum" is reported instead of quietly leaving the
    // default in force. A new field has to be added to the caller's list as well as read. `obj`
    // must already be known to be an object, as list elements have no keys.
    bool CheckFields(const json& obj, const std::string& where,
                     std::initializer_list<std::string_view> allowed) {
        for (auto it = obj.begin(); it != obj.end(); ++it)
            if (std::find(allowed.begin(), allowed.end(), it.key()) == allowed.end())
                return Fail(where, "unknown field \"" + it.key() + "\"");
        return true;
    }

    bool Missing(const std::string& where, const char* key) {
        return Fail(where, "missing field \"" + std::string(key) + "\"");
    }

    // Whole numbers are accepted too and converted to double. `out` is written only after the
    // range test, so a refused value does not reach the recipe.
    bool ReadNumber(const json& obj, const std::string& where, const char* key, double& out, Range range,
                    bool required) {
        if (!obj.contains(key)) return required ? Missing(where, key) : true;
        const json& v = obj[key];
        if (!v.is_number()) return Fail(Join(where, key), "expected a number");
        const double d = v.get<double>();
        if (!range.Contains(d)) return Fail(Join(where, key), range.Describe());
        out = d;
        return true;
    }

    bool ReadInt(const json& obj, const std::string& where, const char* key, long long& out, long long min,
                 long long max, bool required) {
        if (!obj.contains(key)) return required ? Missing(where, key) : true;
        const json& v = obj[key];
        // The parser stores 2.0 and 2e0 as floating point, so both are refused here even though
        // their value is whole.
        if (!v.is_number_integer()) return Fail(Join(where, key), "expected a whole number");
        const bool isUnsigned = v.is_number_unsigned();
        // The parser keeps non-negative integers unsigned, and one beyond the signed range could
        // turn negative when converted. Cutting it to max + 1 first keeps it out of range: with a
        // maximum of 2, 18446744073709551615 becomes 3 and is refused. This relies on `max` being
        // non-negative and below the largest long long.
        const long long n = isUnsigned ? (long long)std::min<unsigned long long>(v.get<unsigned long long>(),
                                                                                 (unsigned long long)max + 1)
                                       : v.get<long long>();
        if (n < min || n > max) return Fail(Join(where, key), Range{double(min), double(max)}.Describe());
        out = n;
        return true;
    }

    bool ReadBool(const json& obj, const std::string& where, const char* key, bool& out, bool required) {
        if (!obj.contains(key)) return required ? Missing(where, key) : true;
        const json& v = obj[key];
        if (!v.is_boolean()) return Fail(Join(where, key), "expected true or false");
        out = v.get<bool>();
        return true;
    }

    bool ReadString(const json& obj, const std::string& where, const char* key, std::string& out,
                    bool required) {
        if (!obj.contains(key)) return required ? Missing(where, key) : true;
        const json& v = obj[key];
        if (!v.is_string()) return Fail(Join(where, key), "expected a string");
        out = v.get<std::string>();
        return true;
    }

    // `allowNoise` is false for a tone layer, since noise has a layer type of its own, and true
    // for a melody voice. The error text lists the same choices that the caller allows.
    bool ReadWave(const json& obj, const std::string& where, Wave& out, bool allowNoise) {
        std::string name;
        if (!ReadString(obj, where, "wave", name, true)) return false;
        static constexpr std::pair<std::string_view, Wave> kWaves[] = {
            {"sine", Wave::Sine}, {"square", Wave::Square}, {"triangle", Wave::Triangle}, {"saw", Wave::Saw}};
        for (const auto& [text, wave] : kWaves)
            if (name == text) {
                out = wave;
                return true;
            }
        if (allowNoise && name == "noise") {
            out = Wave::Noise;
            return true;
        }
        return Fail(Join(where, "wave"), "unknown wave \"" + name +
                                             "\" (expected sine, square, triangle, saw" +
                                             (allowNoise ? " or noise)" : ")"));
    }

    // Reads over the envelope already in `out`, so fields left out keep their earlier values: a
    // voice that gives just "release" still has the melody's attack, decay and sustain. The &&
    // chain stops at the first bad field.
    bool ReadEnvelope(const json& obj, const std::string& where, Envelope& out) {
        if (!obj.contains("envelope")) return true;
        const json& env = obj["envelope"];
        const std::string here = Join(where, "envelope");
        if (!env.is_object()) return Fail(here, "expected an object");
        return CheckFields(env, here, {"attack", "decay", "sustain", "release"}) &&
               ReadNumber(env, here, "attack", out.attack, kEnvelopeTime, false) &&
               ReadNumber(env, here, "decay", out.decay, kEnvelopeTime, false) &&
               ReadNumber(env, here, "sustain", out.sustain, kUnit, false) &&
               ReadNumber(env, here, "release", out.release, kEnvelopeTime, false);
    }

    // Goes through long long because the full range of 0 to 4294967295 does not fit a signed
    // 32-bit integer. The present value of `out` serves as the default.
    bool ReadSeed(const json& obj, const std::string& where, std::uint32_t& out) {
        long long seed = out;
        if (!ReadInt(obj, where, "seed", seed, 0, 0xFFFFFFFFll, false)) return false;
        out = std::uint32_t(seed);
        return true;
    }

    // The type is read before the field names are checked, because each type allows a different
    // set. A layer may add one event (tone, noise) or many (melody).
    bool ReadLayer(const json& layer, const std::string& where, SoundRecipe& recipe) {
        if (!layer.is_object()) return Fail(where, "expected an object");
        std::string type;
        if (!ReadString(layer, where, "type", type, true)) return false;
        if (type == "tone") return ReadTone(layer, where, recipe);
        if (type == "noise") return ReadNoise(layer, where, recipe);
        if (type == "melody") return ReadMelody(layer, where, recipe);
        return Fail(Join(where, "type"),
                    "unknown layer type \"" + type + "\" (expected tone, noise or melody)");
    }

    // Serves tone and noise layers, where the values go straight into the one event. A melody
    // reads the same fields into VoiceDefaults instead, as its start and volume are combined with
    // those of its voices and notes.
    bool ReadCommon(const json& layer, const std::string& where, SoundEvent& e) {
        return ReadNumber(layer, where, "start", e.start, kStart, false) &&
               ReadNumber(layer, where, "volume", e.volume, kUnit, false) &&
               ReadNumber(layer, where, "pan", e.pan, kPan, false) && ReadEnvelope(layer, where, e.envelope);
    }

    bool ReadTone(const json& layer, const std::string& where, SoundRecipe& recipe) {
        SoundEvent e;
        if (!CheckFields(
                layer, where,
                {"type", "start", "volume", "pan", "envelope", "wave", "frequency", "slideTo", "duration"}))
            return false;
        if (!ReadWave(layer, where, e.wave, false) ||
            !ReadNumber(layer, where, "frequency", e.frequency, kFrequency, true))
            return false;
        // Without "slideTo" the pitch stays level. This must come after the frequency is read and
        // before "slideTo" is, or the default would be wrong or overwrite the given value.
        e.endFrequency = e.frequency;
        if (!ReadNumber(layer, where, "slideTo", e.endFrequency, kFrequency, false) ||
            !ReadNumber(layer, where, "duration", e.gate, kSeconds, true) || !ReadCommon(layer, where, e))
            return false;
        recipe.events.push_back(e);
        return true;
    }

    bool ReadNoise(const json& layer, const std::string& where, SoundRecipe& recipe) {
        SoundEvent e;
        e.wave = Wave::Noise;
        if (!CheckFields(layer, where,
                         {"type", "start", "volume", "pan", "envelope", "duration", "seed", "cutoff"}))
            return false;
        if (!ReadNumber(layer, where, "duration", e.gate, kSeconds, true) ||
            !ReadSeed(layer, where, e.seed) ||
            !ReadNumber(layer, where, "cutoff", e.cutoff, {20, 20000}, false) || !ReadCommon(layer, where, e))
            return false;
        recipe.events.push_back(e);
        return true;
    }

    bool ReadMelody(const json& layer, const std::string& where, SoundRecipe& recipe) {
        if (!CheckFields(layer, where, {"type", "start", "volume", "pan", "envelope", "tempo", "voices"}))
            return false;
        VoiceDefaults defaults;
        // The tempo is a required field, so this value does not reach any event. The lower limit
        // of 1 keeps the division below at 60 s a beat or less.
        double tempo = 120.0;
        if (!ReadNumber(layer, where, "tempo", tempo, {1, 1000}, true) ||
            !ReadNumber(layer, where, "start", defaults.start, kStart, false) ||
            !ReadNumber(layer, where, "volume", defaults.volume, kUnit, false) ||
            !ReadNumber(layer, where, "pan", defaults.pan, kPan, false) ||
            !ReadEnvelope(layer, where, defaults.envelope))
            return false;
        // Tempo is in beats per minute: 120 gives 0.5 s a beat, 90 about 0.667 s.
        defaults.secondsPerBeat = 60.0 / tempo;
        if (!layer.contains("voices")) return Missing(where, "voices");
        const json& voices = layer["voices"];
        const std::string here = Join(where, "voices");
        if (!voices.is_array()) return Fail(here, "expected a list");
        if (voices.empty()) return Fail(here, "expected at least one voice");
        for (std::size_t i = 0; i < voices.size(); ++i)
            if (!ReadVoice(voices[i], Index(here, i), defaults, recipe)) return false;
        return true;
    }

    // Works in three stages: the settings go into a prototype event, the note text is parsed as a
    // whole, and the notes are then laid out `repeat` times from the melody's start. A bad token
    // is therefore found before this voice adds any event, and each token is parsed once however
    // often it is repeated.
    bool ReadVoice(const json& voice, const std::string& where, const VoiceDefaults& defaults,
                   SoundRecipe& recipe) {
        if (!voice.is_object()) return Fail(where, "expected an object");
        if (!CheckFields(
                voice, where,
                {"wave", "notes", "volume", "pan", "envelope", "gate", "repeat", "slide", "seed", "cutoff"}))
            return false;
        SoundEvent proto;
        // Set before the fields are read, so the melody's pan and envelope stand wherever the
        // voice gives none.
        proto.pan = defaults.pan;
        proto.envelope = defaults.envelope;
        double volume = 1.0, gate = 0.9, slide = 0.0;
        long long repeat = 1;
        std::string notes;
        if (!ReadWave(voice, where, proto.wave, true) || !ReadString(voice, where, "notes", notes, true) ||
            !ReadNumber(voice, where, "volume", volume, kUnit, false) ||
            !ReadNumber(voice, where, "pan", proto.pan, kPan, false) ||
            !ReadEnvelope(voice, where, proto.envelope) ||
            !ReadNumber(voice, where, "gate", gate, {0, 1, true}, false) ||
            !ReadInt(voice, where, "repeat", repeat, 1, 1000, false) ||
            !ReadNumber(voice, where, "slide", slide, {-48, 48}, false) ||
            !ReadSeed(voice, where, proto.seed) ||
            !ReadNumber(voice, where, "cutoff", proto.cutoff, {20, 20000}, false))
            return false;
        proto.volume = volume * defaults.volume;

        struct Note {
            std::vector<double> pitches;  // empty for a rest
            double beats;
        };
        std::vector<Note> parsed;
        std::istringstream tokens(notes);
        std::string token;
        const std::string notesWhere = Join(where, "notes");
        while (tokens >> token) {
            // Bar lines are for the reader's eye: they take no time, and error positions skip
            // them. In "C4 | X9" the bad token is notes[1], counted from 0.
            if (token == "|") continue;
            Note note;
            const std::string error =
                ParseNoteToken(token, proto.wave == Wave::Noise, note.pitches, note.beats);
            if (!error.empty()) return Fail(Index(notesWhere, parsed.size()), error);
            parsed.push_back(std::move(note));
        }
        // Reached when the text is empty or holds nothing but spaces and bar lines. A voice made
        // of rests alone passes, since rests are parsed notes.
        if (parsed.empty()) return Fail(notesWhere, "expected at least one note");

        // Each voice starts again at the melody's start, so voices sound together. Within a voice
        // notes follow one another: at tempo 120 with a gate of 0.9, "C4+E4:2" gives two events at
        // the same start with a gate of 0.9 s, and the next note begins 1 s later.
        double cursor = defaults.start;
        std::uint32_t noteIndex = 0;
        for (long long r = 0; r < repeat; ++r) {
            for (const Note& note : parsed) {
                const double length = note.beats * defaults.secondsPerBeat;
                for (double pitch : note.pitches) {
                    SoundEvent e = proto;
                    e.start = cursor;
                    e.gate = length * gate;
                    e.frequency = pitch;
                    // The slide is in semitones over the note: 12 ends at twice the frequency, -12
                    // at half, and 0 gives a factor of 1 and a level pitch.
                    e.endFrequency = pitch * std::pow(2.0, slide / 12.0);
                    // Successive notes get successive seeds, running on through the repeats, so
                    // noise hits do not all share one. The pitches of a chord do share theirs. The
                    // sum is unsigned and wraps to 0 past the largest seed.
                    e.seed = proto.seed + noteIndex;
                    recipe.events.push_back(e);
                }
                // Outside the pitch loop, so a rest also moves the time and the seed on.
                ++noteIndex;
                cursor += length;
            }
            // Checked after each pass and not just at the end, so an overlong voice stops early
            // instead of building as many as 1000 copies of its notes.
            if (!CheckLength(cursor)) return false;
        }
        // Voices run side by side, so the latest end counts and not the sum.
        m_melodyEnd = std::max(m_melodyEnd, cursor);
        return true;
    }

    std::string m_source;
    std::string m_error;
    /// End of the longest melody voice, rests included: a loop's length is counted in whole bars.
    double m_melodyEnd = 0.0;
};

std::string ParseErrorPlace(std::string_view text, std::size_t byte) {
    std::size_t line = 1, column = 1;
    for (std::size_t i = 0; i + 1 < byte && i < text.size(); ++i) {
        if (text[i] == '\n') {
            ++line;
            column = 1;
        } else {
            ++column;
        }
    }
    return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

}  // namespace

// `source` only labels the error texts and is not opened. Syntax errors, which nlohmann::json
// throws, and errors of content from the reader both end up in `error`, so neither escapes as an
// exception.
RecipeResult ParseSoundRecipe(std::string_view text, std::string_view source) {
    RecipeResult result;
    json root;
    try {
        root = json::parse(text.begin(), text.end());
    } catch (const json::parse_error& e) {
        // This type has to be caught before its base class below, as it alone carries the byte
        // position.
        result.error = std::string(source) + ": malformed JSON at " + ParseErrorPlace(text, e.byte);
        return result;
    } catch (const json::exception& e) {
        // A number too large for a double is refused with out_of_range rather than a parse error.
        result.error = std::string(source) + ": unreadable JSON (" + e.what() + ")";
        return result;
    }
    RecipeReader reader(source);
    // The recipe may hold events read before the failure, so callers test ok() before using it.
    if (!reader.ReadRoot(root, result.recipe)) result.error = reader.error();
    return result;
}

// Renders within this call and without the disk cache, so the caller waits for the whole
// synthesis. On an error the clip is nullptr.
ClipResult SynthesizeRecipeText(std::string_view text, std::string_view source, std::string_view name) {
    RecipeResult parsed = ParseSoundRecipe(text, source);
    if (!parsed.ok()) return {nullptr, std::move(parsed.error)};
    auto clip = std::make_shared<AudioClip>(SynthesizeRecipe(parsed.recipe, name));
    return {std::move(clip), {}};
}

// Reads the whole file and reports its errors now, so a broken recipe shows up on loading and not
// on first play. The clip that comes back has its name, channels and frame count, but no samples
// yet.
ClipResult LoadSoundRecipe(const std::string& path, std::string_view name, const std::string& cacheFolder) {
    // Binary mode keeps line endings as they are on disk, so the cache key is made from the file's
    // exact bytes.
    std::ifstream in(path, std::ios::binary);
    if (!in) return {nullptr, path + ": cannot open file"};
    std::ostringstream text;
    text << in.rdbuf();
    RecipeResult parsed = ParseSoundRecipe(text.str(), path);
    if (!parsed.ok()) return {nullptr, std::move(parsed.error)};

    auto clip = std::make_shared<AudioClip>();
    clip->name = std::string(name);
    clip->channels = parsed.recipe.channels;
    const std::size_t frames = RecipeFrameCount(parsed.recipe);
    std::filesystem::path cacheFile;
    // One cache file per clip name: after an edit to the recipe the key no longer matches, and the
    // new samples replace the old file. The path stays empty without a cache folder, which the
    // function below takes as no caching.
    if (!cacheFolder.empty()) cacheFile = std::filesystem::path(cacheFolder) / (std::string(name) + ".pcm");
    const std::uint64_t key = PcmCache::RecipeKey(text.str());
    // The function may run long after this call has returned, so it captures copies and no
    // references. Recipe and key come from the same text, so an edit made to the file in between
    // cannot store old samples under the new key. The capture moves the recipe away, which is why
    // its channels and frame count are read above.
    clip->Defer(frames, [recipe = std::move(parsed.recipe), clipName = clip->name, cacheFile, key, frames] {
        // Samples are counted over all channels: 44100 frames in stereo are 88200 samples. The
        // cache is asked for exactly this many, so a file of another length counts as a miss.
        const std::size_t count = frames * std::size_t(recipe.channels);
        if (!cacheFile.empty())
            if (auto cached = PcmCache::Read(cacheFile, key, recipe.channels, count))
                return std::move(*cached);
        // Reached without a cache folder or after a miss of whatever kind.
        AudioClip made = SynthesizeRecipe(recipe, clipName);
        // A failed write costs a warning and no more: the samples are returned all the same, and
        // the next run synthesises them again.
        if (!cacheFile.empty())
            if (std::string e = PcmCache::Write(cacheFile, key, recipe.channels, made.samples); !e.empty())
                Log::Warning("Audio: " + e);
        // The move is spelled out because returning a member of a local object would copy the
        // whole vector.
        return std::move(made.samples);
    });
    return {std::move(clip), {}};
}

}  // namespace marbo
