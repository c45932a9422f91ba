/*
 * Answers leaderboard requests by splitting the escaped path at its slashes, finding the board by
 * its code, running the operation on the store and formatting the result. Handle drives this:
 * Serve does the real work, then ApplyFault may spoil a 200 answer, while error answers pass
 * unchanged. Segments are decoded only after the split, so an escaped slash stays inside a name.
 * The service changes none of its own fields while answering; shared data lives in the store.
 */
#include "tools/devserver/leaderboard_service.h"

#include <charconv>
#include <chrono>
#include <ctime>
#include <thread>

namespace marbo::devserver {
namespace {

// The most rows one listing answers, whatever count it asks for.
constexpr int kMaxListed = 1000;

Answer Text(int status, std::string body) {
    return {status, std::move(body), "text/plain; charset=utf-8"};
}

// Empty pieces are kept because the add arguments go by position: "c/add/Ann/50//hi" gives six
// parts, with the empty seconds at index 4 and the text at index 5. An empty input gives one empty
// part.
std::vector<std::string> SplitKeepingEmpty(const std::string& s, char sep) {
    std::vector<std::string> out(1);
    for (char c : s) {
        if (c == sep) out.emplace_back();
        else out.back() += c;
    }
    return out;
}

bool ParseInt(const std::string& s, int& out) {
    const char* end = s.data() + s.size();
    auto [p, ec] = std::from_chars(s.data(), end, out);
    return !s.empty() && ec == std::errc() && p == end;
}

// The time is UTC on a 12-hour clock. gmtime_r fills a local struct, where gmtime would share one
// between threads answering at once.
std::string NowText() {
    const std::time_t t = std::time(nullptr);
    std::tm tm{};
    gmtime_r(&t, &tm);
    char buf[40];
    std::strftime(buf, sizeof buf, "%m/%d/%Y %I:%M:%S %p", &tm);
    return buf;
}

// Each input character is replaced once, so the ampersand of an inserted entity is not escaped
// again: "<&" becomes "&lt;&amp;".
std::string XmlEscape(const std::string& s) {
    std::string out;
    for (char c : s) {
        switch (c) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            case '"': out += "&quot;"; break;
            case '\'': out += "&apos;"; break;
            default: out += c;
        }
    }
    return out;
}

/// A name or text that would break a row of the pipe answer (a "|" or a control byte) is refused.
bool FitsARow(const std::string& s) {
    // Read as unsigned so that the bytes of UTF-8 letters, 0x80 and above, pass; as signed chars
    // they would be negative and fall below 0x20.
    for (unsigned char c : s)
        if (c == '|' || c < 0x20 || c == 0x7F) return false;
    return true;
}

// The last field is the 0-based rank on the board, not the place in this listing: with start 10
// the second row ends in 11. Names and texts are not escaped here, so the row format depends on
// FitsARow having refused bars and line breaks when they were added.
std::string PipeText(const std::vector<BoardRow>& rows, int start) {
    std::string out;
    for (size_t i = 0; i < rows.size(); ++i) {
        const BoardRow& r = rows[i];
        out += r.name + "|" + std::to_string(r.score) + "|" + std::to_string(r.seconds) + "|" + r.text + "|" +
               r.date + "|" + std::to_string(start + static_cast<int>(i)) + "\n";
    }
    return out;
}

// Unlike the pipe form this carries no rank. The date goes in unescaped, since NowText writes no
// character that XML reserves.
std::string XmlText(const std::vector<BoardRow>& rows) {
    std::string out = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<lb><leaderboard>";
    for (const BoardRow& r : rows) {
        out += "<entry><name>" + XmlEscape(r.name) + "</name><score>" + std::to_string(r.score) + "</score><seconds>" +
               std::to_string(r.seconds) + "</seconds><text>" + XmlEscape(r.text) + "</text><date>" + r.date +
               "</date></entry>";
    }
    out += "</leaderboard></lb>\n";
    return out;
}

}  // namespace

// Also knows "none", which turns faults off. An unknown name leaves out as it was.
bool ParseFault(const std::string& name, Fault& out) {
    static const std::pair<const char*, Fault> kNames[] = {
        {"none", Fault::None},         {"500", Fault::ServerError},    {"slow", Fault::Slow},
        {"html", Fault::Html},         {"empty", Fault::Empty},        {"truncated", Fault::Truncated},
        {"malformed", Fault::MalformedRow}, {"huge", Fault::Huge},
    };
    for (const auto& [n, f] : kNames)
        if (name == n) {
            out = f;
            return true;
        }
    return false;
}

// Works in one pass, so "%252F" becomes "%2F" and not a slash. An incomplete or non-hex escape
// such as "%2" or "%zz" is copied as it stands. Each escape yields one byte, so a segment that is
// not empty never decodes to an empty one.
std::string DecodeSegment(const std::string& s) {
    auto hex = [](char c) -> int {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        return -1;
    };
    std::string out;
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '+') {
            out += ' ';
        } else if (s[i] == '%' && i + 2 < s.size() && hex(s[i + 1]) >= 0 && hex(s[i + 2]) >= 0) {
            // For "%2F" this is 2 * 16 + 15 = 47, the slash; the loop's own ++i then steps over
            // the last digit.
            out += static_cast<char>(hex(s[i + 1]) * 16 + hex(s[i + 2]));
            i += 2;
        } else {
            out += s[i];
        }
    }
    return out;
}

// Only a reference to the store is kept, so the store must outlive the service.
LeaderboardService::LeaderboardService(ServerStore& store, std::vector<BoardCodes> boards, Fault fault,
                                       int faultDelayMs)
    : m_store(store), m_boards(std::move(boards)), m_fault(fault), m_faultDelayMs(faultDelayMs) {}

Answer LeaderboardService::Handle(const std::string& rawPath) {
    const std::string path = rawPath.substr(0, rawPath.find('?'));
    const std::vector<std::string> parts = SplitKeepingEmpty(path, '/');
    // The operation is finished before any fault is applied: with ServerError an add is already
    // stored although the client is told 500.
    Answer a = Serve(parts);
    const bool xml = parts.size() > 1 && parts[1] == "xml";
    return a.status == 200 ? ApplyFault(std::move(a), xml) : a;
}

Answer LeaderboardService::Serve(const std::vector<std::string>& parts) {
    if (parts.size() < 2) return Text(404, "Not Found");
    int board = -1;
    bool write = false;
    for (size_t i = 0; i < m_boards.size(); ++i) {
        // The index in m_boards is the board number in the database. The write code also lists,
        // since the reading operations do not look at write.
        if (parts[0] == m_boards[i].privateCode) board = static_cast<int>(i), write = true;
        else if (parts[0] == m_boards[i].publicCode) board = static_cast<int>(i);
    }
    // A code that names no board is answered as a page that does not exist, as a hosted service does.
    if (board < 0) return Text(404, "Not Found");
    const std::string& op = parts[1];
    if (op == "add" || op == "delete") {
        if (!write) return Text(401, "Unauthorized: this operation needs the board's write code");
        // Checked before decoding; FitsARow then looks at the decoded name, so that an escaped
        // bar, "%7C", is caught too.
        if (parts.size() < 3 || parts[2].empty()) return Text(400, "Bad Request: no name");
        const std::string name = DecodeSegment(parts[2]);
        if (!FitsARow(name)) return Text(400, "Bad Request: the name holds a '|' or a control character");
        // Deleting a name that is not on the board also answers OK, because the statement succeeds
        // without removing a row.
        if (op == "delete") return m_store.Delete(board, name) ? Text(200, "OK") : Text(500, "store error");
        BoardRow row{name, 0, 0, "", NowText()};
        if (parts.size() < 4 || !ParseInt(parts[3], row.score)) return Text(400, "Bad Request: score");
        // Seconds may be left out or empty and then stay 0; the score is required and may be
        // negative.
        if (parts.size() > 4 && !parts[4].empty() && !ParseInt(parts[4], row.seconds))
            return Text(400, "Bad Request: seconds");
        if (parts.size() > 5) row.text = DecodeSegment(parts[5]);
        if (!FitsARow(row.text)) return Text(400, "Bad Request: text");
        return m_store.Add(board, row) ? Text(200, "OK") : Text(500, "store error");
    }
    if (op == "pipe" || op == "xml") {
        // Arguments are start and count; empty segments ("xml//99/100") are skipped.
        std::vector<int> args;
        for (size_t i = 2; i < parts.size(); ++i) {
            if (parts[i].empty()) continue;
            int v = 0;
            // Each argument that is not empty must be a number from 0 up, even those past the
            // second, which are otherwise ignored.
            if (!ParseInt(parts[i], v) || v < 0) return Text(400, "Bad Request: start and count");
            args.push_back(v);
        }
        // "pipe//99/100" lists 100 rows from rank 99; "pipe/20" lists up to kMaxListed rows from
        // rank 20. A start past the end gives an empty listing, not an error.
        const int start = args.size() > 0 ? args[0] : 0;
        const int count = args.size() > 1 ? std::min(args[1], kMaxListed) : kMaxListed;
        const std::vector<BoardRow> rows = m_store.List(board, start, count);
        if (op == "pipe") return Text(200, PipeText(rows, start));
        return {200, XmlText(rows), "text/xml; charset=utf-8"};
    }
    return Text(404, "Not Found");
}

Answer LeaderboardService::ApplyFault(Answer a, bool xml) const {
    switch (m_fault) {
        case Fault::None: return a;
        case Fault::ServerError: return Text(500, "Internal Server Error");
        // Only the answering thread waits; the store's lock was released when its call returned,
        // so other requests go on.
        case Fault::Slow: std::this_thread::sleep_for(std::chrono::milliseconds(m_faultDelayMs)); return a;
        case Fault::Html:
            return {200, "<!DOCTYPE html>\n<html><head><title>Service unavailable</title></head>"
                         "<body><h1>Service unavailable</h1><p>Try again later.</p></body></html>\n",
                    "text/html; charset=utf-8"};
        case Fault::Empty: return Text(200, "");
        case Fault::Truncated: {
            // Cut just before the last row's first field ends, as a connection dropped mid-answer would.
            if (xml) {
                a.body.resize(a.body.size() / 2);
                return a;
            }
            // The search starts before the final line break and so finds the one that ends the row
            // before. "Ann|50|0||d|0\nBob|40|0||d|1\n" is cut to end in "Bob", with no bar after
            // it. The size test keeps the subtraction from wrapping on a body under two bytes; a
            // body without a bar, such as "OK", stays whole.
            const size_t lastRow = a.body.rfind('\n', a.body.size() >= 2 ? a.body.size() - 2 : 0);
            const size_t rowStart = lastRow == std::string::npos ? 0 : lastRow + 1;
            const size_t bar = a.body.find('|', rowStart);
            if (bar != std::string::npos) a.body.resize(bar);
            return a;
        }
        case Fault::MalformedRow: {
            if (xml) return a;
            // The bad row goes in second, so a client meets a good row before it and perhaps more
            // after it; with an empty listing it is the only row.
            const size_t firstRowEnd = a.body.find('\n');
            const std::string bad = "Mallory|lots|0||" + NowText() + "|1\n";
            a.body.insert(firstRowEnd == std::string::npos ? 0 : firstRowEnd + 1, bad);
            return a;
        }
        case Fault::Huge: return Text(200, std::string(2 * 1024 * 1024, 'x'));
    }
    return a;
}

}  // namespace marbo::devserver
