#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace marbo {

/// Frequency in Hz of a note name in scientific pitch notation: a letter A–G, an optional '#' or 'b', and an
/// octave from -1 to 9 ("A4" = 440 Hz, "C4" = middle C, "F#3", "Bb2"). Empty when the name is not a note.
std::optional<double> NoteFrequency(std::string_view name);

/// Reads one note of a melody, "<pitch>[:<beats>]". The pitch is a note name, a frequency in Hz (1 to 20000),
/// a chord of those joined by '+', "r" or "-" for a rest (no pitches), or, for a noise voice (which has no
/// pitch), "x" for a hit; beats default to 1. Returns an error text, empty on success.
std::string ParseNoteToken(std::string_view token, bool noise, std::vector<double>& pitches, double& beats);

}  // namespace marbo
