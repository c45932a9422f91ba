/*
 * Turns the text of melody notes into frequencies and lengths. A token is split at its first colon
 * into pitch and beats, the pitch is split at each '+', and each piece is tried as a note name
 * before it is read as a plain number of hertz. Neither function keeps state: results go to the
 * caller's vector and beat count, which may already have changed when an error text comes back.
 */
#include "engine/audio/note_names.h"

#include <charconv>
#include <cmath>

namespace marbo {

std::optional<double> NoteFrequency(std::string_view name) {
    // A note needs a letter and an octave, and this also makes name[1] below a valid read.
    if (name.size() < 2) return std::nullopt;
    // Semitones above C within the octave, for the letters A to G.
    static constexpr int kLetterSemitones[7] = {9, 11, 0, 2, 4, 5, 7};
    const char letter = name[0];
    if (letter < 'A' || letter > 'G') return std::nullopt;
    int semitone = kLetterSemitones[letter - 'A'];
    std::size_t pos = 1;
    if (name[pos] == '#') {
        ++semitone;
        ++pos;
    } else if (name[pos] == 'b') {
        --semitone;
        ++pos;
    }
    const std::string_view octaveText = name.substr(pos);
    int octave = 0;
    if (octaveText == "-1") {
        octave = -1;
    } else if (octaveText.size() == 1 && octaveText[0] >= '0' && octaveText[0] <= '9') {
        octave = octaveText[0] - '0';
    } else {
        return std::nullopt;
    }
    // Semitones counted with C-1 as 0, so A4 gives (4 + 1) * 12 + 9 = 69 and exactly 440 Hz. An
    // accidental may cross the octave: Cb4 is 59, the same as B3.
    const int midi = (octave + 1) * 12 + semitone;
    return 440.0 * std::pow(2.0, (midi - 69) / 12.0);
}

std::string ParseNoteToken(std::string_view token, bool noise, std::vector<double>& pitches, double& beats) {
    const std::size_t colon = token.find(':');
    const std::string_view pitchText = token.substr(0, colon);
    beats = 1.0;
    if (colon != std::string_view::npos) {
        const std::string_view beatText = token.substr(colon + 1);
        const char* end = beatText.data() + beatText.size();
        auto [ptr, ec] = std::from_chars(beatText.data(), end, beats);
        // The number must use up the whole text, so "2x" and an empty length are refused. Writing
        // the test as !(beats > 0.0) also refuses NaN, which from_chars can read.
        if (ec != std::errc() || ptr != end || !(beats > 0.0) || beats > 1000.0)
            return "bad length \"" + std::string(beatText) + "\" (expected beats greater than 0)";
    }
    if (pitchText == "r" || pitchText == "-") return {};
    if (noise && pitchText == "x") {
        pitches.push_back(1.0);
        return {};
    }
    std::size_t from = 0;
    while (true) {
        const std::size_t plus = pitchText.find('+', from);
        const std::string_view part =
            pitchText.substr(from, plus == std::string_view::npos ? plus : plus - from);
        double hz = 0.0;
        if (auto named = NoteFrequency(part)) {
            hz = *named;
        } else {
            const char* end = part.data() + part.size();
            auto [ptr, ec] = std::from_chars(part.data(), end, hz);
            if (part.empty() || ec != std::errc() || ptr != end)
                return "unknown note \"" + std::string(part) + "\"";
            // Named notes skip this test: they run from about 7.7 Hz (Cb-1) to 16744 Hz (B#9),
            // inside the range.
            if (!(hz >= 1.0 && hz <= 20000.0))
                return "note \"" + std::string(part) + "\" is outside 1 to 20000 Hz";
        }
        pitches.push_back(hz);
        if (plus == std::string_view::npos) break;
        from = plus + 1;
    }
    return {};
}

}  // namespace marbo
