#pragma once
#include <string>
#include <utility>
#include <vector>

namespace marbo {

/// What one HTTP request may cost at most. The defaults suit a game talking to a small web service.
struct HttpLimits {
    /// The whole request, connection included, in milliseconds.
    long timeoutMs = 10000;
    long connectTimeoutMs = 5000;
    /// Redirects followed before the request fails.
    long maxRedirects = 3;
    /// A longer response body fails the request.
    size_t maxBodyBytes = 1 << 20;
};

/// Text fields of a form POST, sent URL-encoded in the given order.
using FormFields = std::vector<std::pair<std::string, std::string>>;

/// One asynchronous HTTP request as the game sees it: a sequence awaits it (`co_await request`) and then
/// reads the answer. Made by HttpClient; the client fills it in when the transfer ends. Dropping the last
/// reference to an unfinished request cancels its transfer.
class WebRequest {
public:
    bool isDone() const { return m_done; }
    /// Empty when the request succeeded; otherwise what went wrong (a transport error, or "HTTP " and the
    /// status for an answer of 400 or above).
    const std::string& error() const { return m_error; }
    bool succeeded() const { return m_done && m_error.empty(); }
    /// The HTTP status of the answer; 0 when none came.
    long responseCode() const { return m_status; }
    /// The response body (also kept for an error status).
    const std::string& text() const { return m_body; }
    /// Stops the transfer; the request ends at once with the error "aborted".
    void Abort();

    /// Fills in the outcome; used by the client and by tests that stand in for it.
    void Finish(long status, std::string body, std::string error);

private:
    bool m_done = false;
    bool m_aborted = false;
    long m_status = 0;
    std::string m_body;
    std::string m_error;
    friend class HttpClient;
};

}  // namespace marbo
