/*
 * Fills the ranking table and works out the player's own rank. RefreshNow asks the subclass's
 * client for a download, and the client calls back OnHighscoresDownloaded with the list. That
 * method first compares the stored best with the 100th score and only then searches the list for
 * the stored name.
 */
#include "game/online/highscore_display.h"

#include <algorithm>

#include "engine/store/player_prefs.h"
#include "engine/text/shown_number.h"
#include "game/online/highscore_client.h"
#include "game/save/save_keys.h"

namespace marbo::game {
namespace {

constexpr size_t kRows = 50;
constexpr size_t kRanked = 100;

}  // namespace

void HighscoreDisplay::RefreshNow() {
    if (HighscoreClient* c = Client()) c->DownloadHighscores();
}

void HighscoreDisplay::ShowRank(const char* text) {
    if (Text* t = myRankText.Get()) t->text = text;
}

void HighscoreDisplay::OnHighscoresDownloaded(std::vector<Highscore> list) {
    const int best = StoredBest();
    const std::string name = PlayerPrefs::GetString(SaveKeys::kUsername.key, "");
    HighscoreClient* client = Client();
    // A best no higher than the 100th score (a tie counts as outside) cannot be on the list.
    if (best > 0 && client && client->person99Score >= best) {
        // With a 100th score of 500, a best of 500 ends here, while 501 goes on to the search by
        // name.
        myRank = 101;
        ShowRank(ShownDigits(">100").c_str());
        return;
    }
    auto setRank = [&](size_t position) {
        myRank = static_cast<int>(position);
        ShowRank(ShownNumber(static_cast<long long>(position)).c_str());
    };
    const size_t rows = std::min(list.size(), kRows);
    for (size_t i = 0; i < rows; ++i) {
        // The columns are filled in by the scene and may be shorter than the list, so each is
        // checked on its own.
        if (i < highscoreNames.size())
            if (Text* t = highscoreNames[i].Get())
                t->text = ShownNumber(static_cast<long long>(i + 1)) + ". " + NameOf(list[i]);
        if (i < highscoreScores.size())
            if (Text* t = highscoreScores[i].Get()) t->text = ShownNumber(ScoreOf(list[i]));
        if (NameOf(list[i]) == name) setRank(i + 1);
    }
    // Searches beyond the 50 drawn rows. A later match overwrites an earlier one, so a name at
    // places 3 and 70 gives rank 70.
    const size_t ranked = std::min(list.size(), kRanked);
    for (size_t i = 0; i < ranked; ++i)
        if (NameOf(list[i]) == name) setRank(i + 1);
    if (myRank < 0) {
        myRank = 1001;
        ShowRank(ShownDigits(">100").c_str());
    }
}

}  // namespace marbo::game
