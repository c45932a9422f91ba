#pragma once
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/type_builder.h"
#include "engine/ui/text.h"
#include "game/online/highscore.h"

namespace marbo::game {

class HighscoreClient;

/// What the two ranking displays share: up to 50 rows of rank, name and score, and the player's own rank
/// (">100" when outside the first 100).
class HighscoreDisplay : public marbo::Component {
  public:
    /// The name column, one text per row.
    std::vector<marbo::Handle<marbo::Text>> highscoreNames;
    /// The score column, one text per row.
    std::vector<marbo::Handle<marbo::Text>> highscoreScores;
    marbo::Handle<marbo::Text> myRankText;
    /// 1 to 100 when found; 101 or 1001 when outside the first 100.
    int myRank = 1001;

    /// Starts a list download of the board.
    void RefreshNow();
    /// Shows a fresh list (called by the board's client after each good download).
    void OnHighscoresDownloaded(std::vector<Highscore> highscoreList);

    template <class T>
    static void DescribeDisplay(marbo::TypeBuilder<T>& t) {
        t.Field("highscoreNames", static_cast<std::vector<marbo::Handle<marbo::Text>> T::*>(&HighscoreDisplay::highscoreNames))
            .Field("highscoreScores", static_cast<std::vector<marbo::Handle<marbo::Text>> T::*>(&HighscoreDisplay::highscoreScores))
            .Field("myRankText", static_cast<marbo::Handle<marbo::Text> T::*>(&HighscoreDisplay::myRankText))
            .Field("myRank", static_cast<int T::*>(&HighscoreDisplay::myRank));
        t.Method("RefreshNow", &HighscoreDisplay::RefreshNow);
    }

  protected:
    virtual HighscoreClient* Client() const = 0;
    /// The stored best of this board.
    virtual int StoredBest() const = 0;
    /// The entry's name on this board.
    virtual const std::string& NameOf(const Highscore& h) const = 0;
    virtual int ScoreOf(const Highscore& h) const = 0;

  private:
    void ShowRank(const char* text);
};

}  // namespace marbo::game
