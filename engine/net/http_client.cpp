/*
 * Runs HTTP requests through curl's multi interface, a step at a time from the engine's frame
 * loop. Start builds an easy handle and a Transfer for a request; Poll, run as an input stage,
 * lets curl move data, then hands each finished transfer to Complete and Remove. The client refers
 * to requests only weakly, so a request goes on only while someone else holds it: once it is let
 * go, the next Poll drops the transfer. Requests that cannot start come back already finished with
 * an error.
 */
#include "engine/net/http_client.h"

#include <curl/curl.h>

#include <mutex>

#include "engine/core/engine.h"

namespace marbo {

// What curl needs while one request runs. Curl keeps raw pointers to this object, its errorBuffer
// and its formBody, so it sits behind a unique_ptr: its address stays the same when m_transfers
// grows or erases.
struct HttpClient::Transfer {
    CURL* easy = nullptr;
    std::weak_ptr<WebRequest> request;
    std::string body;
    std::string formBody;
    size_t maxBody = 0;
    bool overflow = false;
    char errorBuffer[CURL_ERROR_SIZE] = {};
};

namespace {

// Curl calls this for each piece of the body. With a limit of 10 bytes and 8 stored, a piece of 3
// would make 11, so nothing of it is kept and `overflow` tells Complete the real reason for the
// write error.
size_t WriteBody(char* data, size_t size, size_t count, void* user) {
    auto* t = static_cast<HttpClient::Transfer*>(user);
    const size_t n = size * count;
    if (t->body.size() + n > t->maxBody) {
        t->overflow = true;
        return 0;  // curl ends the transfer with a write error
    }
    t->body.append(data, n);
    return n;
}

// Curl's global setup must come before other curl calls and run once, however many clients are
// made.
void GlobalInit() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// Escaping names and values keeps their own & and = apart from the separators: {a: "1 2"}, {b:
// "x&y"} becomes a=1%202&b=x%26y. Strings from curl_easy_escape belong to curl and go back through
// curl_free.
std::string EncodeForm(CURL* easy, const FormFields& fields) {
    std::string out;
    for (const auto& [name, value] : fields) {
        if (!out.empty()) out += '&';
        char* n = curl_easy_escape(easy, name.c_str(), static_cast<int>(name.size()));
        char* v = curl_easy_escape(easy, value.c_str(), static_cast<int>(value.size()));
        out += n ? n : "";
        out += '=';
        out += v ? v : "";
        curl_free(n);
        curl_free(v);
    }
    return out;
}

}  // namespace

HttpClient::HttpClient(HttpLimits limits) : m_limits(limits) {
    GlobalInit();
    m_multi = curl_multi_init();
    // A handful of connections per host, as a browser keeps; further requests queue for a free one.
    if (m_multi) curl_multi_setopt(static_cast<CURLM*>(m_multi), CURLMOPT_MAX_HOST_CONNECTIONS, 4L);
}

HttpClient::~HttpClient() {
    // Requests still running are finished with an error, so their holders do not wait for an
    // answer that cannot come. The multi handle is cleaned up last, after every easy handle has
    // left it.
    while (!m_transfers.empty()) {
        if (auto r = m_transfers.back()->request.lock()) r->Finish(0, {}, "aborted");
        Remove(m_transfers.size() - 1);
    }
    curl_multi_cleanup(static_cast<CURLM*>(m_multi));
}

std::shared_ptr<WebRequest> HttpClient::Get(const std::string& url) {
    return Start(url, nullptr);
}

std::shared_ptr<WebRequest> HttpClient::PostForm(const std::string& url, const FormFields& fields) {
    CURL* scratch = curl_easy_init();
    const std::string body = scratch ? EncodeForm(scratch, fields) : std::string();
    if (scratch) curl_easy_cleanup(scratch);
    return Start(url, &body);
}

std::shared_ptr<WebRequest> HttpClient::Start(const std::string& url, const std::string* formBody) {
    auto request = std::make_shared<WebRequest>();
    CURL* easy = curl_easy_init();
    if (!easy || !m_multi) {
        if (easy) curl_easy_cleanup(easy);
        request->Finish(0, {}, "the HTTP client could not start");
        return request;
    }
    auto t = std::make_unique<Transfer>();
    t->easy = easy;
    t->request = request;
    t->maxBody = m_limits.maxBodyBytes;
    curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
    // Names and codes in the path are sent exactly as built, never folded by dot-segment removal.
    curl_easy_setopt(easy, CURLOPT_PATH_AS_IS, 1L);
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    // Redirect targets are held to the same two protocols, so a server cannot send the client on
    // to a file: address, for example.
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(easy, CURLOPT_MAXREDIRS, m_limits.maxRedirects);
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, m_limits.timeoutMs);
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, m_limits.connectTimeoutMs);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
    // Keeps curl from using signals for timeouts, which would disturb a program with several
    // threads.
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    // Stops early when the server announces a body above the limit; WriteBody covers bodies whose
    // length is not known beforehand.
    curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(m_limits.maxBodyBytes));
    curl_easy_setopt(easy, CURLOPT_ACCEPT_ENCODING, "");
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &WriteBody);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, t.get());
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, t->errorBuffer);
    if (formBody) {
        // Curl does not copy POSTFIELDS, and the caller's string ends with PostForm, so the
        // transfer keeps its own copy until curl is done.
        t->formBody = *formBody;
        curl_easy_setopt(easy, CURLOPT_POSTFIELDS, t->formBody.c_str());
        curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(t->formBody.size()));
    }
    if (curl_multi_add_handle(static_cast<CURLM*>(m_multi), easy) != CURLM_OK) {
        curl_easy_cleanup(easy);
        request->Finish(0, {}, "the HTTP client could not start the request");
        return request;
    }
    m_transfers.push_back(std::move(t));
    return request;
}

// The first loop runs backwards because Remove erases from the list: the entries still to be
// visited keep their indexes. Aborted requests are removed without a call to Finish here.
void HttpClient::Poll() {
    // Abandoned or aborted requests go first, so their transfers stop before any more bytes move.
    for (size_t i = m_transfers.size(); i-- > 0;) {
        std::shared_ptr<WebRequest> r = m_transfers[i]->request.lock();
        if (!r || r->m_aborted) Remove(i);
    }
    if (m_transfers.empty()) return;
    auto* multi = static_cast<CURLM*>(m_multi);
    int running = 0;
    curl_multi_perform(multi, &running);
    int queued = 0;
    while (CURLMsg* msg = curl_multi_info_read(multi, &queued)) {
        if (msg->msg != CURLMSG_DONE) continue;
        for (size_t i = 0; i < m_transfers.size(); ++i) {
            if (m_transfers[i]->easy != msg->easy_handle) continue;
            // Complete must run before Remove, which frees the easy handle that the status is read
            // from. The message is not touched after Remove, since curl's message does not outlive
            // its handle.
            Complete(*m_transfers[i], msg->data.result);
            Remove(i);
            break;
        }
    }
}

void HttpClient::Complete(Transfer& t, int curlCode) {
    std::shared_ptr<WebRequest> r = t.request.lock();
    if (!r) return;
    long status = 0;
    curl_easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &status);
    std::string error;
    const auto code = static_cast<CURLcode>(curlCode);
    // The size limit is tested first, because an overflow otherwise shows up only as curl's
    // general write error.
    if (t.overflow || code == CURLE_FILESIZE_EXCEEDED) {
        error = "response body larger than " + std::to_string(t.maxBody) + " bytes";
    } else if (code != CURLE_OK) {
        // The buffer starts zeroed, so a first character other than zero means curl wrote a
        // detailed message; otherwise its general text for the code is used.
        error = t.errorBuffer[0] ? t.errorBuffer : curl_easy_strerror(code);
    } else if (status >= 400) {
        error = "HTTP " + std::to_string(status);
    }
    r->Finish(status, error.empty() || status >= 400 ? std::move(t.body) : std::string(), std::move(error));
}

// The easy handle must leave the multi handle before it is cleaned up, and the Transfer goes last
// because curl still points into it.
void HttpClient::Remove(size_t index) {
    Transfer& t = *m_transfers[index];
    curl_multi_remove_handle(static_cast<CURLM*>(m_multi), t.easy);
    curl_easy_cleanup(t.easy);
    m_transfers.erase(m_transfers.begin() + static_cast<std::ptrdiff_t>(index));
}

size_t HttpClient::ActiveCount() const {
    return m_transfers.size();
}

HttpClient* HttpClient::Current() {
    return Engine::HasCurrent() ? Engine::Current().Service<HttpClient>() : nullptr;
}

HttpClient& InstallNet(Engine& engine, HttpLimits limits) {
    // A second call only updates the limits: running transfers stay, and the poll stage is not
    // added twice.
    if (HttpClient* existing = engine.Service<HttpClient>()) {
        existing->SetLimits(limits);
        return *existing;
    }
    HttpClient& client = engine.AddService(std::make_unique<HttpClient>(limits));
    HttpClient* raw = &client;
    engine.AddStage(Stage::Input, "net", [raw](float) { raw->Poll(); });
    return client;
}

namespace {
// Gives callers a finished request instead of a null pointer, so they handle a missing client like
// any other failed request.
std::shared_ptr<WebRequest> NoClient() {
    auto r = std::make_shared<WebRequest>();
    r->Finish(0, {}, "no HTTP client");
    return r;
}
}  // namespace

std::shared_ptr<WebRequest> HttpGet(const std::string& url) {
    HttpClient* c = HttpClient::Current();
    return c ? c->Get(url) : NoClient();
}

std::shared_ptr<WebRequest> HttpPostForm(const std::string& url, const FormFields& fields) {
    HttpClient* c = HttpClient::Current();
    return c ? c->PostForm(url, fields) : NoClient();
}

}  // namespace marbo
