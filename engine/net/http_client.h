#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/net/web_request.h"

namespace marbo {

class Engine;

/// The engine's HTTP client on libcurl's multi interface. Transfers advance only when Poll runs (once a
/// frame, from the frame loop), so a request never blocks a frame. Every request has a time-out, verifies
/// TLS peers and host names, follows at most a few redirects (http and https only) and refuses bodies over
/// the size cap. A request whose last reference is dropped is cancelled at the next poll.
class HttpClient {
public:
    explicit HttpClient(HttpLimits limits = {});
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    std::shared_ptr<WebRequest> Get(const std::string& url);
    /// A POST with an application/x-www-form-urlencoded body.
    std::shared_ptr<WebRequest> PostForm(const std::string& url, const FormFields& fields);

    /// Advances every transfer without waiting, finishes the completed ones and cancels the abandoned ones.
    void Poll();
    /// Transfers still running.
    size_t ActiveCount() const;

    const HttpLimits& limits() const { return m_limits; }
    void SetLimits(const HttpLimits& limits) { m_limits = limits; }

    /// The client of the current engine; a request made without one fails at once.
    static HttpClient* Current();

    /// One running transfer (internal).
    struct Transfer;

private:
    std::shared_ptr<WebRequest> Start(const std::string& url, const std::string* formBody);
    void Complete(Transfer& t, int curlCode);
    void Remove(size_t index);

    HttpLimits m_limits;
    void* m_multi = nullptr;
    std::vector<std::unique_ptr<Transfer>> m_transfers;
};

/// Installs an HttpClient as an engine service, polled at the start of every frame so that requests that
/// finished are seen by the sequences resumed later in the same frame.
HttpClient& InstallNet(Engine& engine, HttpLimits limits = {});

/// A GET through the current engine's client; without a client the request has already failed.
std::shared_ptr<WebRequest> HttpGet(const std::string& url);
/// A form POST through the current engine's client; without a client the request has already failed.
std::shared_ptr<WebRequest> HttpPostForm(const std::string& url, const FormFields& fields);

}  // namespace marbo
