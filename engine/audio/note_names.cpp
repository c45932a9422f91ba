#include "engine/audio/note_names.h"

#include <cmath>

namespace marbo {

std::optional<double> NoteFrequency(std::string_view name) {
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
    const int midi = (octave + 1) * 12 + semitone;
    return 440.0 * std::pow(2.0, (midi - 69) / 12.0);
}

}  // namespace marbo
