#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/audio_clip.h"

namespace marbo {

/// Longest sound a recipe may make, in seconds (a guard against typos that would allocate minutes of audio).
inline constexpr double kMaxRecipeSeconds = 120.0;

enum class Wave { Sine, Square, Triangle, Saw, Noise };

/// Attack, decay and release in seconds; sustain is a level 0..1 held until the note's gate closes.
struct Envelope {
    double attack = 0.005;
    double decay = 0.0;
    double sustain = 1.0;
    double release = 0.01;
};

/// One sounding note after a recipe is read: tones, noise bursts and every note of a melody become these.
struct SoundEvent {
    Wave wave = Wave::Sine;
    double start = 0.0;           ///< seconds from the clip's start
    double gate = 0.1;            ///< seconds the note is held; the release follows
    double frequency = 440.0;     ///< Hz at the start (ignored by noise)
    double endFrequency = 440.0;  ///< Hz at the end of the gate; equal to `frequency` for no slide
    double volume = 1.0;          ///< peak level 0..1
    double pan = 0.0;             ///< -1 left .. 1 right (stereo only)
    Envelope envelope;
    std::uint32_t seed = 1;  ///< noise generator seed
    double cutoff = 0.0;     ///< noise low-pass cutoff in Hz; 0 for white noise
};

/// A parsed recipe: output format and the flat list of notes to render.
struct SoundRecipe {
    int channels = 1;
    double gain = 1.0;
    /// A looping clip wraps release tails past its end onto its start, so the loop point does not click.
    bool loop = false;
    double length = 0.0;  ///< seconds
    std::vector<SoundEvent> events;
};

struct RecipeResult {
    SoundRecipe recipe;
    std::string error;  ///< "<source>: <field path>: <what is wrong>"; empty on success
    bool ok() const { return error.empty(); }
};

/// Reads recipe JSON. `source` names the text in error messages (normally the file path).
RecipeResult ParseSoundRecipe(std::string_view text, std::string_view source);

/// Parses and synthesises recipe text into a clip called `name`.
ClipResult SynthesizeRecipeText(std::string_view text, std::string_view source, std::string_view name);

/// Reads a recipe file into a deferred clip called `name`: the recipe is checked now, its samples are
/// synthesised on first use. With a `cacheFolder`, first use reads "<name>.pcm" there when it holds this
/// recipe's samples, and otherwise synthesises and writes it.
ClipResult LoadSoundRecipe(const std::string& path, std::string_view name,
                           const std::string& cacheFolder = {});

}  // namespace marbo
