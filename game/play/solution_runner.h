#pragma once
#include <filesystem>
#include <string>
#include <vector>

namespace marbo::game {

class StarLevel;

/// What a headless play of one level's recorded solution gave.
struct SolutionResult {
    std::string scene;
    /// Seconds between swipes when the solution was re-spaced evenly; 0 for its recorded timing.
    float pace = 0;
    /// Seconds per frame of the run (1/60 s unless replayed at another frame time).
    float frameTime = 0;
    bool hasSolution = false;
    bool won = false;
    int stars = 0;
    int moves = 0;
    int limit = 0;
    int diamondsCollected = 0;
    int diamondsLeft = 0;
    /// Big stars lit on the win panel when the run ended (it ends 4 s after the win, once they have filled).
    int panelStars = 0;
    /// What the run ended in (EndStateText) and its hash.
    std::string endState;
    std::string endStateHash;
    double gameSeconds = 0;
    double wallSeconds = 0;
    /// The level is the guided one: it ends by returning to the main menu, paying nothing and storing no
    /// stars, so it passes when the menu is reached with every diamond taken and the level not won.
    bool guided = false;
    /// Played with the tutorial stage over (the guided level as an ordinary board).
    bool tutorialDone = false;
    bool returnedToMenu = false;
    /// Diamonds in the wallet a few frames after the menu opened (guided level only).
    int walletInMenu = 0;
    std::string error;
    bool passed() const {
        if (guided) return hasSolution && returnedToMenu && !won && diamondsLeft == 0 && error.empty();
        return hasSolution && won && stars == 3 && error.empty();
    }
};

/// Where a level's solution lives: content/solutions/<scene>.txt, in the scripted input format.
std::filesystem::path SolutionFile(const std::filesystem::path& contentDir, const std::string& scene);

/// Plays `level` from a fresh save with the input script `solution`, headless, until the win panel has
/// filled (a guided level: until the main menu has opened) or the run is lost or stuck; with a `pace`, its
/// swipes re-spaced evenly that many seconds apart; with a `frameTime`, in frames of that length (the script
/// moved to them by its recorded times). Content and types must be loaded. With `tutorialDone` the save has
/// the tutorial stage behind it, so the guided level plays as an ordinary board; with `reducedMotion` the
/// save has reduced motion switched on.
SolutionResult PlaySolution(const StarLevel& level, const std::filesystem::path& contentDir,
                            const std::filesystem::path& solution, float pace = 0, float frameTime = 0,
                            bool tutorialDone = false, bool reducedMotion = false);

/// Plays `level`'s solution as recorded, then at every pace it holds for (the file's "# paces:" header, or
/// every human pace), then as recorded at the other frame times: the recorded run first. A header error is
/// reported in the first result. The guided level's pages hold the cube until they are tapped away, so its
/// guided play is replayed at the other frame times only, not re-spaced; then its play as an ordinary board
/// (the tutorial over) goes through all of the above too. The recorded run must end in the end state whose
/// hash is recorded beside the solution (EndStateHashFile), and the runs at other frame times in the same
/// state as it; with `recordHash`, the recorded run's hash is written there instead once every frame time
/// agrees.
std::vector<SolutionResult> PlaySolutionAtAllPaces(const StarLevel& level,
                                                   const std::filesystem::path& contentDir,
                                                   const std::filesystem::path& solution,
                                                   bool recordHash = false);

/// Plays every catalogue level's solution as recorded and at its paces, prints one line per level (and one
/// per failed pace) and "N passed, N failed"; with `bench` also the game time simulated, the wall time and
/// their ratio; with `recordHashes`, records each level's end-state hash. Returns 0 when every level passed
/// at every pace.
int PlayAllSolutions(const std::filesystem::path& contentDir, bool bench, bool recordHashes = false);

}  // namespace marbo::game
