/*
 * Keeps boards and ad configurations in two tables of one SQLite connection. Open must succeed
 * before any other call, and is itself not locked, so it belongs before the threads start. The
 * public operations after it each take m_mutex, prepare a Statement, bind its values and step it.
 * The lock is declared before the Statement, so the statement is finalized while the lock is still
 * held.
 */
#include "tools/devserver/leaderboard_store.h"

#include <sqlite3.h>

namespace marbo::devserver {
namespace {

/// A prepared statement freed when it goes out of scope.
class Statement {
public:
    // A failed prepare leaves m_stmt null, which ok() reports; callers test it before binding.
    // Finalizing a null statement does nothing.
    Statement(sqlite3* db, const char* sql) { sqlite3_prepare_v2(db, sql, -1, &m_stmt, nullptr); }
    ~Statement() { sqlite3_finalize(m_stmt); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    bool ok() const { return m_stmt != nullptr; }
    // Parameters count from 1, whereas the columns read by Int and Text count from 0.
    Statement& Bind(int i, int v) {
        sqlite3_bind_int(m_stmt, i, v);
        return *this;
    }
    Statement& Bind(int i, const std::string& v) {
        // SQLITE_TRANSIENT makes SQLite copy the text, so the caller's string need not last until
        // Step.
        sqlite3_bind_text(m_stmt, i, v.data(), static_cast<int>(v.size()), SQLITE_TRANSIENT);
        return *this;
    }
    int Step() { return sqlite3_step(m_stmt); }
    int Int(int col) const { return sqlite3_column_int(m_stmt, col); }
    std::string Text(int col) const {
        // The text is fetched before its byte count, the order SQLite asks for, because fetching
        // may convert the value and change its length. A NULL column gives an empty string.
        const unsigned char* t = sqlite3_column_text(m_stmt, col);
        return t ? std::string(reinterpret_cast<const char*>(t), static_cast<size_t>(sqlite3_column_bytes(m_stmt, col)))
                 : std::string();
    }

private:
    sqlite3_stmt* m_stmt = nullptr;
};

}  // namespace

ServerStore::~ServerStore() {
    if (m_db) sqlite3_close(m_db);
}

std::string ServerStore::Open(const std::string& path) {
    if (sqlite3_open(path.c_str(), &m_db) != SQLITE_OK) {
        // A failed open usually still leaves a handle, which holds the message and has to be
        // closed; the message is copied first because closing frees it.
        std::string e = m_db ? sqlite3_errmsg(m_db) : "out of memory";
        sqlite3_close(m_db);
        m_db = nullptr;
        return e;
    }
    // A development store: a crash may lose the last writes, never the file, and writes stay quick.
    Exec("PRAGMA journal_mode = WAL");
    Exec("PRAGMA synchronous = NORMAL");
    const bool ok = Exec("CREATE TABLE IF NOT EXISTS entries (board INTEGER NOT NULL, name TEXT NOT NULL, "
                         "score INTEGER NOT NULL, seconds INTEGER NOT NULL, text TEXT NOT NULL, date TEXT NOT NULL, "
                         "reached INTEGER NOT NULL, PRIMARY KEY (board, name))") &&
                    Exec("CREATE TABLE IF NOT EXISTS ads (game_id INTEGER NOT NULL, store TEXT NOT NULL, "
                         "data TEXT NOT NULL, PRIMARY KEY (game_id, store))");
    return ok ? std::string() : std::string(sqlite3_errmsg(m_db));
}

bool ServerStore::Exec(const char* sql) {
    return sqlite3_exec(m_db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

// The value of reached is one more than the highest so far on all boards, and it breaks ties. If
// Ann gets 50 (reached 1) and then Bob 50 (reached 2), Ann is listed first; Ann sending 50 or 40
// again changes nothing, while 60 replaces her row with reached 3. An unchanged row still returns
// true.
bool ServerStore::Add(int board, const BoardRow& row) {
    std::lock_guard lock(m_mutex);
    // A lower score leaves the row as it was; a higher one replaces score, extras, date and place in ties.
    Statement s(m_db,
                "INSERT INTO entries (board, name, score, seconds, text, date, reached) "
                "VALUES (?1, ?2, ?3, ?4, ?5, ?6, (SELECT COALESCE(MAX(reached), 0) + 1 FROM entries)) "
                "ON CONFLICT (board, name) DO UPDATE SET score = excluded.score, seconds = excluded.seconds, "
                "text = excluded.text, date = excluded.date, reached = excluded.reached "
                "WHERE excluded.score > entries.score");
    if (!s.ok()) return false;
    s.Bind(1, board).Bind(2, row.name).Bind(3, row.score).Bind(4, row.seconds).Bind(5, row.text).Bind(6, row.date);
    return s.Step() == SQLITE_DONE;
}

bool ServerStore::Delete(int board, const std::string& name) {
    std::lock_guard lock(m_mutex);
    Statement s(m_db, "DELETE FROM entries WHERE board = ?1 AND name = ?2");
    if (!s.ok()) return false;
    s.Bind(1, board).Bind(2, name);
    return s.Step() == SQLITE_DONE;
}

// A statement that cannot be prepared gives an empty list, which the caller cannot tell from an
// empty board.
std::vector<BoardRow> ServerStore::List(int board, int start, int count) {
    std::lock_guard lock(m_mutex);
    std::vector<BoardRow> rows;
    Statement s(m_db, "SELECT name, score, seconds, text, date FROM entries WHERE board = ?1 "
                      "ORDER BY score DESC, reached ASC LIMIT ?2 OFFSET ?3");
    if (!s.ok()) return rows;
    s.Bind(1, board).Bind(2, count).Bind(3, start);
    while (s.Step() == SQLITE_ROW) rows.push_back({s.Text(0), s.Int(1), s.Int(2), s.Text(3), s.Text(4)});
    return rows;
}

std::optional<std::string> ServerStore::AdsData(int gameId, const std::string& store) {
    std::lock_guard lock(m_mutex);
    Statement s(m_db, "SELECT data FROM ads WHERE game_id = ?1 AND store = ?2");
    if (!s.ok()) return std::nullopt;
    s.Bind(1, gameId).Bind(2, store);
    // A missing row and a failed step both come back as nullopt.
    if (s.Step() != SQLITE_ROW) return std::nullopt;
    return s.Text(0);
}

bool ServerStore::SetAdsData(int gameId, const std::string& store, const std::string& data) {
    std::lock_guard lock(m_mutex);
    Statement s(m_db, "INSERT INTO ads (game_id, store, data) VALUES (?1, ?2, ?3) "
                      "ON CONFLICT (game_id, store) DO UPDATE SET data = excluded.data");
    if (!s.ok()) return false;
    s.Bind(1, gameId).Bind(2, store).Bind(3, data);
    return s.Step() == SQLITE_DONE;
}

}  // namespace marbo::devserver
