#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace marbo::game {

class StarLevel;

/// What a level's run must end in whatever its frame time: every active body of the board (its object's
/// name and its world position rounded to half a grid unit), the moves, the diamonds taken, the wallet,
/// the stars and the run's state. Read in the frame the level is won (or when a run ends without a win); one
/// line per item, so two can be compared.
std::string EndStateText(const StarLevel& level);

/// The 64-bit FNV-1a hash of an end state, as 16 lower-case hex digits.
std::string EndStateHash(const std::string& endStateText);

/// Where a level's recorded end-state hash lives: beside its solution, content/solutions/<scene>.hash.
std::filesystem::path EndStateHashFile(const std::filesystem::path& contentDir, const std::string& scene);
/// The hash recorded in `file`: its first line that is not blank or a "#" comment; empty when there is none.
std::optional<std::string> ReadEndStateHash(const std::filesystem::path& file);
/// Writes `hash` to `file` with a line saying what it is; false when the file cannot be written.
bool WriteEndStateHash(const std::filesystem::path& file, const std::string& scene, const std::string& hash);

}  // namespace marbo::game
