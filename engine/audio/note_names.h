#pragma once
#include <optional>
#include <string_view>

namespace marbo {

/// Frequency in Hz of a note name in scientific pitch notation: a letter A–G, an optional '#' or 'b', and an
/// octave from -1 to 9 ("A4" = 440 Hz, "C4" = middle C, "F#3", "Bb2"). Empty when the name is not a note.
std::optional<double> NoteFrequency(std::string_view name);

}  // namespace marbo
