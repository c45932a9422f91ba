/*
 * Runs one board's web requests as coroutines, each awaiting its own GET, and hands a parsed list
 * to the subclass through Deliver. Adding and deleting use the board's private code, reading uses
 * the public one. Operations started one after another do not wait for each other, and a failed
 * request is not retried.
 */
#include "game/online/highscore_client.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/net/http_client.h"
#include "engine/platform/application.h"
#include "engine/platform/settings.h"
#include "engine/store/player_prefs.h"
#include "game/online/leaderboard_text.h"
#include "game/online/save_player_name.h"
#include "game/save/save_keys.h"

namespace marbo::game {
namespace {

// Best scores from here up are never uploaded.
constexpr int kUploadLimit = 1998;

}  // namespace

void HighscoreClient::Awake() {
    StartCoroutine(FetchHundredth());
    if (GameObject* page = GameObject::Find("player11")) SavePlayer = page->GetComponent<SavePlayerName>();
    FindDisplay();
}

// The three parts are joined with no separator, so `rest` has to bring its leading slash. For
// board 2 a read takes "leaderboard.boards.1.publicCode".
std::string HighscoreClient::Address(bool write, const std::string& rest) const {
    const std::string board = "leaderboard.boards." + std::to_string(BoardIndex()) + (write ? ".privateCode" : ".publicCode");
    return Settings::GetString("leaderboard.webURL") + Settings::GetString(board) + rest;
}

void HighscoreClient::AddNewHighscore(std::string username, int score) {
    StartCoroutine(Add(std::move(username), score));
}

void HighscoreClient::deletePlayer(std::string username) {
    StartCoroutine(Delete(std::move(username)));
}

void HighscoreClient::DownloadHighscores() {
    StartCoroutine(Download());
}

void HighscoreClient::AddPlayerHighScore() {
    // Runs before the network check, so board 1 can ask for a name even when offline.
    BeforeUpload();
    if (Application::internetReachability() == NetworkReachability::NotReachable) return;
    const int best = PlayerPrefs::GetInt(BoardIndex() == 0 ? SaveKeys::kHighscore1.key : SaveKeys::kHighscore2.key, 0);
    // 1998 is still uploaded; 1999 is the first score held back.
    if (best > kUploadLimit) return;
    AddNewHighscore(PlayerPrefs::GetString(SaveKeys::kUsername.key, ""), best);
    DownloadHighscores();
}

Coroutine HighscoreClient::Add(std::string username, int score) {
    // The name is escaped because it becomes a path segment: a "/" in it would otherwise split the
    // path.
    std::shared_ptr<WebRequest> r =
        HttpGet(Address(true, "/add/" + EscapeLeaderboardName(username) + "/" + std::to_string(score)));
    co_await r;
    if (r->error().empty()) Log::Info("Upload Successful");
    else Log::Warning("Error uploading: " + r->error());
}

Coroutine HighscoreClient::Delete(std::string username) {
    std::shared_ptr<WebRequest> r = HttpGet(Address(true, "/delete/" + EscapeLeaderboardName(username)));
    co_await r;
    if (r->error().empty()) Log::Info("delete Successful");
    else Log::Warning("Error deleting: " + r->error());
}

Coroutine HighscoreClient::Download() {
    std::shared_ptr<WebRequest> r = HttpGet(Address(false, "/pipe/0/100"));
    co_await r;
    if (!r->error().empty()) {
        Log::Warning("Error Downloading: " + r->error());
        co_return;
    }
    // A bad line spoils the whole answer: the previous list, the name page's copy and the display stay.
    std::optional<std::vector<Highscore>> list = ParsePipeList(r->text(), BoardIndex() == 0);
    if (!list) co_return;
    highscoresList = std::move(*list);
    Deliver();
}

Coroutine HighscoreClient::FetchHundredth() {
    std::shared_ptr<WebRequest> r = HttpGet(Address(false, HundredthPath()));
    co_await r;
    // An answer without a readable score leaves person99Score as it was. While that is 0, the
    // display never takes its shortcut to ">100", which needs a stored best above 0 and no higher
    // than this score.
    if (std::optional<int> score = ParseFirstXmlScore(r->text())) person99Score = *score;
}

}  // namespace marbo::game
