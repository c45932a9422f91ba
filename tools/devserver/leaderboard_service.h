#pragma once
#include <string>
#include <vector>

#include "tools/devserver/leaderboard_store.h"

namespace marbo::devserver {

/// A board's two codes: the write code adds and deletes, the read code lists.
struct BoardCodes {
    std::string privateCode;
    std::string publicCode;
};

/// A fault the server puts into every leaderboard answer, so a client can be tried against it.
enum class Fault { None, ServerError, Slow, Html, Empty, Truncated, MalformedRow, Huge };

/// The fault named on the command line ("500", "slow", "html", "empty", "truncated", "malformed", "huge");
/// false for an unknown name.
bool ParseFault(const std::string& name, Fault& out);

/// An HTTP answer: status, body and content type.
struct Answer {
    int status = 200;
    std::string body;
    std::string contentType = "text/plain; charset=utf-8";
};

/// The hosted leaderboard protocol: "<code>/add/<name>/<score>[/<seconds>[/<text>]]", "<code>/delete/<name>",
/// "<code>/pipe[/<start>/<count>]" and "<code>/xml[/<start>/<count>]", addressed below "/lb/".
class LeaderboardService {
public:
    LeaderboardService(ServerStore& store, std::vector<BoardCodes> boards, Fault fault = Fault::None,
                       int faultDelayMs = 3000);
    /// Answers the raw (still escaped) path that follows "/lb/".
    Answer Handle(const std::string& rawPath);

private:
    Answer Serve(const std::vector<std::string>& parts);
    Answer ApplyFault(Answer answer, bool xml) const;
    ServerStore& m_store;
    std::vector<BoardCodes> m_boards;
    Fault m_fault;
    int m_faultDelayMs;
};

/// Undoes the escaping a client puts on a path segment: "+" is a space, "%" and two hex digits a byte.
std::string DecodeSegment(const std::string& s);

}  // namespace marbo::devserver
