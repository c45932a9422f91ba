#include "engine/audio/sound_synth.h"

#include <algorithm>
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

/// One cycle of a periodic wave at phase 0..1; every shape starts at 0 so notes begin without a click.
double WaveSample(Wave wave, double phase) {
    switch (wave) {
        case Wave::Sine:
            return std::sin(2.0 * std::numbers::pi * phase);
        case Wave::Square:
            return phase < 0.5 ? 1.0 : -1.0;
        case Wave::Triangle:
            if (phase < 0.25) return 4.0 * phase;
            if (phase < 0.75) return 2.0 - 4.0 * phase;
            return 4.0 * phase - 4.0;
        case Wave::Saw:
            return phase < 0.5 ? 2.0 * phase : 2.0 * phase - 2.0;
        case Wave::Noise:
            break;
    }
    return 0.0;
}

/// Small, portable noise generator (xorshift32), so a seed gives the same burst on every machine.
class NoiseSource {
  public:
    explicit NoiseSource(std::uint32_t seed) : m_state(seed * 2654435761u + 0x9E3779B9u) {
        if (m_state == 0) m_state = 1;
    }
    double Next() {
        m_state ^= m_state << 13;
        m_state ^= m_state >> 17;
        m_state ^= m_state << 5;
        return double(std::int32_t(m_state)) / 2147483648.0;
    }

  private:
    std::uint32_t m_state;
};

void RenderEvent(const SoundEvent& e, const SoundRecipe& recipe, std::vector<double>& mix,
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
    const bool slides = e.endFrequency != e.frequency;
    const double slideRatio = slides ? std::log(e.endFrequency / e.frequency) : 0.0;

    NoiseSource noise(e.seed);
    double lowpass = 0.0, alpha = 1.0, noiseScale = 1.0;
    if (e.wave == Wave::Noise && e.cutoff > 0.0) {
        alpha = 1.0 - std::exp(-2.0 * std::numbers::pi * e.cutoff / rate);
        // A one-pole filter lowers white noise's power by alpha / (2 - alpha); scale back to about the
        // loudness of unfiltered noise so "volume" means the same for both.
        noiseScale = 0.5 * std::sqrt((2.0 - alpha) / alpha);
    }

    double phase = 0.0;
    for (std::size_t i = 0; i < count; ++i) {
        std::size_t frame = first + i;
        if (frame >= frames) {
            if (!recipe.loop) break;
            frame %= frames;
        }
        const double t = double(i) / rate;
        const double level = EnvelopeLevel(e.envelope, e.gate, t);
        double value;
        if (e.wave == Wave::Noise) {
            const double white = noise.Next();
            lowpass += alpha * (white - lowpass);
            value = e.cutoff > 0.0 ? lowpass * noiseScale : white;
        } else {
            value = WaveSample(e.wave, phase);
            double hz = e.frequency;
            // Exponential glide: equal pitch steps in equal times, as a musical slide sounds.
            if (slides) hz *= std::exp(slideRatio * std::min(1.0, t / e.gate));
            phase += hz / rate;
            phase -= std::floor(phase);
        }
        value *= level;
        if (channels == 2) {
            mix[frame * 2] += value * gainLeft;
            mix[frame * 2 + 1] += value * gainRight;
        } else {
            mix[frame] += value * gainLeft;
        }
    }
}

}  // namespace

AudioClip SynthesizeRecipe(const SoundRecipe& recipe, std::string_view name) {
    const auto frames = std::size_t(std::llround(recipe.length * kAudioSampleRate));
    std::vector<double> mix(frames * std::size_t(recipe.channels), 0.0);
    for (const SoundEvent& e : recipe.events) RenderEvent(e, recipe, mix, frames);

    AudioClip clip;
    clip.name = std::string(name);
    clip.channels = recipe.channels;
    clip.samples.resize(mix.size());
    for (std::size_t i = 0; i < mix.size(); ++i) {
        const double v = std::clamp(mix[i] * recipe.gain, -1.0, 1.0) * 32767.0;
        clip.samples[i] = std::int16_t(std::lround(v));
    }
    return clip;
}

}  // namespace marbo
