#include "engine/audio/sound_synth.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace marbo {
namespace {

/// Envelope level at `t` seconds into a note held for `gate` seconds.
double EnvelopeLevel(const Envelope& env, double gate, double t) {
    auto held = [&env](double u) {
        if (u < env.attack) return u / env.attack;
        u -= env.attack;
        if (u < env.decay) return 1.0 - (1.0 - env.sustain) * (u / env.decay);
        return env.sustain;
    };
    if (t < gate) return held(t);
    if (env.release <= 0.0) return 0.0;
    const double fade = 1.0 - (t - gate) / env.release;
    return fade > 0.0 ? held(gate) * fade : 0.0;
}

/// One cycle of a sine in a table, read with linear interpolation: far cheaper than std::sin per sample and
/// within 3e-7 of it, well under the 16-bit step.
class SineTable {
  public:
    static constexpr int kSize = 4096;
    SineTable() {
        for (int i = 0; i <= kSize; ++i)
            m_values[std::size_t(i)] = float(std::sin(2.0 * std::numbers::pi * i / kSize));
    }
    /// sin(2 pi phase) for a phase in [0, 1).
    float operator()(double phase) const {
        const double x = phase * kSize;
        const auto i = std::size_t(x);
        const float f = float(x - double(i));
        return m_values[i] + f * (m_values[i + 1] - m_values[i]);
    }

  private:
    std::array<float, kSize + 1> m_values{};
};

/// One cycle of a periodic wave at phase 0..1; every shape starts at 0 so notes begin without a click.
float WaveSample(Wave wave, double phase) {
    static const SineTable sine;
    switch (wave) {
        case Wave::Sine:
            return sine(phase);
        case Wave::Square:
            return phase < 0.5 ? 1.f : -1.f;
        case Wave::Triangle:
            if (phase < 0.25) return float(4.0 * phase);
            if (phase < 0.75) return float(2.0 - 4.0 * phase);
            return float(4.0 * phase - 4.0);
        case Wave::Saw:
            return float(phase < 0.5 ? 2.0 * phase : 2.0 * phase - 2.0);
        case Wave::Noise:
            break;
    }
    return 0.f;
}

/// Small, portable noise generator (xorshift32), so a seed gives the same burst on every machine.
class NoiseSource {
  public:
    explicit NoiseSource(std::uint32_t seed) : m_state(seed * 2654435761u + 0x9E3779B9u) {
        if (m_state == 0) m_state = 1;
    }
    float Next() {
        m_state ^= m_state << 13;
        m_state ^= m_state >> 17;
        m_state ^= m_state << 5;
        return float(std::int32_t(m_state)) * (1.f / 2147483648.f);
    }

  private:
    std::uint32_t m_state;
};

void RenderEvent(const SoundEvent& e, const SoundRecipe& recipe, std::vector<float>& mix,
                 std::size_t frames) {
    if (frames == 0) return;
    const double rate = kAudioSampleRate;
    const auto first = std::size_t(std::llround(e.start * rate));
    const auto count = std::size_t(std::llround((e.gate + e.envelope.release) * rate));
    const int channels = recipe.channels;
    double gainLeft = e.volume, gainRight = e.volume;
    if (channels == 2) {
        gainLeft *= std::min(1.0, 1.0 - e.pan);
        gainRight *= std::min(1.0, 1.0 + e.pan);
    }
    const auto left = float(gainLeft), right = float(gainRight);

    NoiseSource noise(e.seed);
    float lowpass = 0.f, alpha = 1.f, noiseScale = 1.f;
    if (e.wave == Wave::Noise && e.cutoff > 0.0) {
        const double a = 1.0 - std::exp(-2.0 * std::numbers::pi * e.cutoff / rate);
        // A one-pole filter lowers white noise's power by alpha / (2 - alpha); scale back to about the
        // loudness of unfiltered noise so "volume" means the same for both.
        alpha = float(a);
        noiseScale = float(0.5 * std::sqrt((2.0 - a) / a));
    }

    // The phase moves by the pitch each sample; an exponential glide (equal pitch steps in equal times, as
    // a musical slide sounds) multiplies the step by a constant factor until the gate closes.
    double step = e.frequency / rate;
    const bool slides = e.endFrequency != e.frequency && e.gate > 0.0;
    const double glide = slides ? std::exp(std::log(e.endFrequency / e.frequency) / (e.gate * rate)) : 1.0;
    const double endStep = e.endFrequency / rate;
    const double gateFrames = e.gate * rate;

    double phase = 0.0;
    for (std::size_t i = 0; i < count; ++i) {
        std::size_t frame = first + i;
        if (frame >= frames) {
            if (!recipe.loop) break;
            frame %= frames;
        }
        const auto level = float(EnvelopeLevel(e.envelope, e.gate, double(i) / rate));
        float value;
        if (e.wave == Wave::Noise) {
            const float white = noise.Next();
            lowpass += alpha * (white - lowpass);
            value = e.cutoff > 0.0 ? lowpass * noiseScale : white;
        } else {
            value = WaveSample(e.wave, phase);
            // The step stays below one cycle for any audible pitch; the loop only guards odd recipes.
            phase += step;
            while (phase >= 1.0) phase -= 1.0;
            if (slides) step = double(i + 1) < gateFrames ? step * glide : endStep;
        }
        value *= level;
        if (channels == 2) {
            mix[frame * 2] += value * left;
            mix[frame * 2 + 1] += value * right;
        } else {
            mix[frame] += value * left;
        }
    }
}

}  // namespace

std::size_t RecipeFrameCount(const SoundRecipe& recipe) {
    return std::size_t(std::llround(recipe.length * kAudioSampleRate));
}

AudioClip SynthesizeRecipe(const SoundRecipe& recipe, std::string_view name) {
    const std::size_t frames = RecipeFrameCount(recipe);
    std::vector<float> mix(frames * std::size_t(recipe.channels), 0.f);
    for (const SoundEvent& e : recipe.events) RenderEvent(e, recipe, mix, frames);

    AudioClip clip;
    clip.name = std::string(name);
    clip.channels = recipe.channels;
    clip.samples.resize(mix.size());
    const auto gain = float(recipe.gain);
    for (std::size_t i = 0; i < mix.size(); ++i) {
        const float v = std::clamp(mix[i] * gain, -1.f, 1.f) * 32767.f;
        // Halves away from zero, as std::lround would, without its call per sample.
        clip.samples[i] = std::int16_t(v >= 0.f ? int(v + 0.5f) : int(v - 0.5f));
    }
    return clip;
}

}  // namespace marbo
