#pragma once
#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace marbo {

/// Level in decibels at or below which a mixer parameter means silence.
inline constexpr float kSilenceDecibels = -80.f;
/// Highest boost a mixer level applies, in decibels.
inline constexpr float kMaxDecibels = 20.f;

/// Linear gain of a level in decibels: 10^(dB/20); -80 dB and below give exactly 0, above +20 dB gives +20.
float DecibelsToGain(float decibels);

/// The game's master mixer: named float parameters exposed to game code. "MainVolume" is the master level in
/// decibels (0 is unity, -80 is silence) and scales everything played.
class AudioMixer {
  public:
    static constexpr std::string_view kMainVolume = "MainVolume";

    AudioMixer();

    /// Sets an exposed parameter; false (and nothing changes) when no parameter has this name or the
    /// value is not a number.
    bool SetFloat(std::string_view name, float value);
    /// Reads an exposed parameter into `value`; false when no parameter has this name.
    bool GetFloat(std::string_view name, float& value) const;
    /// Linear gain of "MainVolume".
    float MasterGain() const;
    /// Called with the new master gain whenever "MainVolume" changes (the audio layer forwards it to the
    /// active backend).
    void SetMasterGainListener(std::function<void(float)> listener) {
        m_masterGainListener = std::move(listener);
    }

  private:
    std::map<std::string, float, std::less<>> m_parameters;
    std::function<void(float)> m_masterGainListener;
};

}  // namespace marbo
