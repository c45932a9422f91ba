#pragma once
#include <mutex>
#include <optional>
#include <string>
#include <vector>

struct sqlite3;

namespace marbo::devserver {

/// One row of a board as the service keeps it.
struct BoardRow {
    std::string name;
    int score = 0;
    int seconds = 0;
    std::string text;
    std::string date;
};

/// The boards and the ad configurations in one SQLite database; safe to call from the server's threads.
class ServerStore {
public:
    ~ServerStore();
    /// Opens (and creates) the database at `path` (":memory:" keeps it in memory); empty error on success.
    std::string Open(const std::string& path);

    /// Adds a row, or keeps the higher of the old and new score when the name is already on the board.
    bool Add(int board, const BoardRow& row);
    bool Delete(int board, const std::string& name);
    /// `count` rows from rank `start` (0-based), best score first; equal scores in the order they were reached.
    std::vector<BoardRow> List(int board, int start, int count);

    std::optional<std::string> AdsData(int gameId, const std::string& store);
    bool SetAdsData(int gameId, const std::string& store, const std::string& data);

private:
    bool Exec(const char* sql);
    std::mutex m_mutex;
    sqlite3* m_db = nullptr;
};

}  // namespace marbo::devserver
