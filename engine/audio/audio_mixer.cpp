/*
 * Stores named levels and turns decibels into linear gain. The constructor creates the parameters,
 * and SetFloat changes existing ones without adding any.
 */
#include "engine/audio/audio_mixer.h"

#include <algorithm>
#include <cmath>

namespace marbo {

float DecibelsToGain(float decibels) {
    // Written as a negation so that NaN also gives silence.
    if (!(decibels > kSilenceDecibels)) return 0.f;
    // 20 dB gives 10, 0 gives 1 and -20 gives 0.1.
    return std::pow(10.f, std::min(decibels, kMaxDecibels) / 20.f);
}

AudioMixer::AudioMixer() {
    m_parameters.emplace(kMainVolume, 0.f);
}

bool AudioMixer::SetFloat(std::string_view name, float value) {
    auto it = m_parameters.find(name);
    if (it == m_parameters.end() || std::isnan(value)) return false;
    // Stored unclamped: after setting 40, GetFloat returns 40 while the gain stays at that of 20
    // dB.
    it->second = value;
    if (name == kMainVolume && m_masterGainListener) m_masterGainListener(DecibelsToGain(value));
    return true;
}

bool AudioMixer::GetFloat(std::string_view name, float& value) const {
    auto it = m_parameters.find(name);
    if (it == m_parameters.end()) return false;
    value = it->second;
    return true;
}

float AudioMixer::MasterGain() const {
    // Dereferenced unchecked, relying on the constructor's entry.
    return DecibelsToGain(m_parameters.find(kMainVolume)->second);
}

}  // namespace marbo
