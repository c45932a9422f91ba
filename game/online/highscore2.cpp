/*
 * Passes each good download of board 2 to the name page and to the display on the same object.
 * BeforeUpload keeps its empty default, so uploads start without a name check.
 */
#include "game/online/highscore2.h"

#include "game/online/display_highscores2.h"
#include "game/online/save_player_name.h"

namespace marbo::game {

MARBO_DEFINE_TYPE(Highscore2)

void Highscore2::Describe(marbo::TypeBuilder<Highscore2>& t) {
    DescribeClient(t);
}

void Highscore2::FindDisplay() {
    highscoreDisplay = gameObject().GetComponent<DisplayHighscores2>();
}

void Highscore2::Deliver() {
    if (SavePlayerName* page = SavePlayer.Get()) page->highscoreForCheck2 = highscoresList;
    if (DisplayHighscores2* d = highscoreDisplay.Get()) d->OnHighscoresDownloaded(highscoresList);
}

}  // namespace marbo::game
