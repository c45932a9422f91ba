#pragma once
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/type_builder.h"
#include "engine/time/coroutine.h"
#include "game/online/highscore.h"

namespace marbo::game {

class SavePlayerName;

/// What the two board clients share: the board's address and codes from the settings ("leaderboard.webURL",
/// "leaderboard.boards.<n>"), the add, delete, list and 100th-entry requests, each in a delayed sequence of
/// its own. The codes and the address are never logged.
class HighscoreClient : public marbo::Component {
  public:
    /// The name page on the object named "player11"; found when created.
    marbo::Handle<SavePlayerName> SavePlayer;
    /// Score of the board's 100th entry; 0 until known.
    int person99Score = 0;
    /// The entries of the last good download, best first.
    std::vector<Highscore> highscoresList;

    void AddNewHighscore(std::string username, int score);
    void deletePlayer(std::string username);
    void DownloadHighscores();
    /// Uploads the stored name with the board's stored best (not 1999 or more), then downloads the list.
    void AddPlayerHighScore();

    void Awake() override;

    /// The operations scene wiring may call, shared by both boards.
    template <class T>
    static void DescribeClient(marbo::TypeBuilder<T>& t) {
        t.Method("DownloadHighscores", &HighscoreClient::DownloadHighscores)
            .Method("AddPlayerHighScore", &HighscoreClient::AddPlayerHighScore)
            .Method("deletePlayer", &HighscoreClient::deletePlayer);
    }

  protected:
    /// 0 for board 1, 1 for board 2.
    virtual int BoardIndex() const = 0;
    /// The path after the read code that asks for the 100th entry.
    virtual const char* HundredthPath() const = 0;
    /// Hands a fresh list to the name page and the display.
    virtual void Deliver() = 0;
    /// Finds the display component on the same object.
    virtual void FindDisplay() = 0;
    /// Board 1 opens the name page when no name is stored.
    virtual void BeforeUpload() {}

  private:
    std::string Address(bool write, const std::string& rest) const;
    marbo::Coroutine Add(std::string username, int score);
    marbo::Coroutine Delete(std::string username);
    marbo::Coroutine Download();
    marbo::Coroutine FetchHundredth();
};

}  // namespace marbo::game
