/*
 * Runs HttpClient against a small server on the loopback address and checks how requests end: with
 * an answer, an HTTP error, a time-out, a limit or a cancellation. The tests move requests forward
 * with Poll, either directly through Await or, after InstallNet, by running engine frames. A
 * request lives as long as somebody holds its shared pointer, and the client cancels one that
 * nobody holds. Fetcher shows the same rule for a component: its suspended coroutine is the
 * holder, so destroying the component ends the request.
 */
#include "engine/net/http_client.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/type_builder.h"
#include "tests/unit/net/test_peer.h"

namespace marbo::test {

/// Sends one GET from a delayed sequence and records whether the code after the wait ran.
class Fetcher : public Component {
    MARBO_COMPONENT(Fetcher)
  public:
    // Has to be set after AddComponent and before the next engine frame, because Start sends the
    // request.
    std::string url;
    bool resumed = false;
    /// Set too when the code after the wait runs, for a test that outlives the component.
    bool* resumedFlag = nullptr;
    // Weak on purpose: it lets a test see whether the request is alive without keeping it alive.
    std::weak_ptr<WebRequest> sent;
    static void Describe(TypeBuilder<Fetcher>&) {}
    void Start() override { StartCoroutine(Fetch()); }

  private:
    Coroutine Fetch() {
        // This local is kept in the coroutine's frame while it waits. It is the strong pointer
        // that keeps the request going, and it goes away with the coroutine.
        std::shared_ptr<WebRequest> r = HttpGet(url);
        sent = r;
        co_await r;
        resumed = true;
        // The member above is gone once the component is destroyed, so the outside flag is the one
        // a test can read afterwards.
        if (resumedFlag) *resumedFlag = true;
    }
};
MARBO_DEFINE_TYPE(Fetcher)

namespace {

using namespace std::chrono_literals;

/// How long the peer's slow answer takes: far beyond every short time-out here, so a busy machine cannot
/// let the answer win the race. The handler gives up early when the test ends.
constexpr auto kSlowAnswer = 5s;
/// A time-out that only bounds a hang: the answers that must arrive get this long.
constexpr long kPatientMs = 30000;

// Sets up one route for each kind of outcome. The routes are added before the peer starts, so the
// server thread finds the full set as soon as it accepts requests.
class HttpClientTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Log::SetQuiet(true);
        peer.server.Get("/ok", [](const httplib::Request&, httplib::Response& res) {
            res.set_content("hello", "text/plain");
        });
        peer.server.Get("/fail", [](const httplib::Request&, httplib::Response& res) {
            res.status = 500;
            res.set_content("broken", "text/plain");
        });
        peer.server.Get("/slow", [this](const httplib::Request&, httplib::Response& res) {
            const auto until = std::chrono::steady_clock::now() + kSlowAnswer;
            while (!ending && std::chrono::steady_clock::now() < until) std::this_thread::sleep_for(5ms);
            res.set_content("late", "text/plain");
        });
        peer.server.Get("/huge", [](const httplib::Request&, httplib::Response& res) {
            // 64 KiB, sixteen times the body limit of 4096 bytes that the test sets.
            res.set_content(std::string(64 * 1024, 'x'), "text/plain");
        });
        peer.server.Get("/loop", [](const httplib::Request&, httplib::Response& res) {
            // Redirects to itself, so following it ends just when the client's redirect limit is
            // reached.
            res.set_redirect("/loop");
        });
        peer.server.Get("/hop", [](const httplib::Request&, httplib::Response& res) {
            res.set_redirect("/ok");
        });
        peer.server.Post("/form", [](const httplib::Request& req, httplib::Response& res) {
            // Sends back what arrived, the content type on the first line and the raw body after
            // it, so a test can check the request through its answer.
            res.set_content(req.get_header_value("Content-Type") + "\n" + req.body, "text/plain");
        });
        ASSERT_TRUE(peer.Start());
    }
    // Runs before the members are destroyed. The slow handler checks the flag about every 5 ms and
    // leaves, so stopping the peer does not have to wait out the full 5 seconds.
    void TearDown() override { ending = true; }

    /// Polls until the request ends; the real-time limit only bounds a hang.
    static void Await(HttpClient& client, const WebRequest& r) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(kPatientMs);
        while (!r.isDone() && std::chrono::steady_clock::now() < until) {
            client.Poll();
            std::this_thread::sleep_for(1ms);
        }
    }

    // Declared before peer and so destroyed after it: the peer's destructor joins the server
    // thread, whose handler may still be reading this flag. Atomic because two threads use it.
    std::atomic<bool> ending{false};
    TestPeer peer;
};

TEST_F(HttpClientTest, AnswersAndFaults) {
    struct Case {
        const char* path;
        bool ok;
        // 0 when the request ended before a status arrived.
        long status;
        std::string body;
        // Just the beginning of the message is compared, since the rest may hold details that
        // vary, such as measured times.
        std::string errorStart;
    };
    const Case cases[] = {
        {"/ok", true, 200, "hello", ""},
        {"/hop", true, 200, "hello", ""},
        {"/fail", false, 500, "broken", "HTTP 500"},
        {"/missing", false, 404, "", "HTTP 404"},
        {"/slow", false, 0, "", "Operation timed out"},
        {"/huge", false, 200, "", "response body larger than 4096 bytes"},
        {"/loop", false, 302, "", "Maximum (3) redirects followed"},
    };
    HttpLimits limits;
    limits.maxBodyBytes = 4096;
    HttpClient client(limits);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        // Only the slow answer meets a short time-out; on a busy machine the others may take a while.
        limits.timeoutMs = c.errorStart == "Operation timed out" ? 200 : kPatientMs;
        // All rows share one client, so the limits are set again before each request is made.
        client.SetLimits(limits);
        std::shared_ptr<WebRequest> r = client.Get(peer.Url(c.path));
        Await(client, *r);
        ASSERT_TRUE(r->isDone());
        EXPECT_EQ(r->succeeded(), c.ok);
        EXPECT_EQ(r->responseCode(), c.status);
        // The body is compared for successes and for HTTP errors. The other rows were cut short,
        // with status 0, 200 or 302, and the test makes no demand on their text.
        if (c.ok || c.status >= 400) {
            EXPECT_EQ(r->text(), c.body);
        }
        EXPECT_EQ(r->error().substr(0, c.errorStart.size()), c.errorStart) << r->error();
        // A finished request leaves the client's count even though r still holds it.
        EXPECT_EQ(client.ActiveCount(), 0u);
    }
}

TEST_F(HttpClientTest, RefusedConnectionAndRefusedSchemeFail) {
    HttpClient client;
    const int port = peer.port();
    // The port was in use a moment ago and now has no listener, so a connection to it is refused.
    peer.Stop();
    std::shared_ptr<WebRequest> refused = client.Get("http://127.0.0.1:" + std::to_string(port) + "/ok");
    std::shared_ptr<WebRequest> file = client.Get("file:///etc/hostname");
    Await(client, *refused);
    Await(client, *file);
    EXPECT_FALSE(refused->succeeded());
    EXPECT_NE(refused->error().find("Failed to connect"), std::string::npos) << refused->error();
    EXPECT_FALSE(file->succeeded());
    // Nothing from a local file may end up in the text of a request.
    EXPECT_TRUE(file->text().empty());
}

TEST_F(HttpClientTest, FormPostIsUrlEncoded) {
    HttpClient client;
    std::shared_ptr<WebRequest> r =
        client.PostForm(peer.Url("/form"), {{"action", "GET"}, {"data", "{\"a\": 1}&x=y"}, {"store", "cafeBazaar"}});
    Await(client, *r);
    ASSERT_TRUE(r->succeeded()) << r->error();
    // Spaces become %20, not a plus sign. The & and = inside the data value become %26 and %3D;
    // left as they are, "&x=y" would be read as a field of its own. The fields keep the order in
    // which they were given.
    EXPECT_EQ(r->text(), "application/x-www-form-urlencoded\naction=GET&data=%7B%22a%22%3A%201%7D%26x%3Dy&store=cafeBazaar");
}

TEST_F(HttpClientTest, PollNeverWaitsForASlowAnswer) {
    HttpClient client;
    std::shared_ptr<WebRequest> r = client.Get(peer.Url("/slow"));
    std::vector<std::chrono::steady_clock::duration> polls;
    // Fifty rounds with pauses of 2 ms take around a tenth of a second, far less than the 5
    // seconds the answer needs.
    for (int i = 0; i < 50 && !r->isDone(); ++i) {
        const auto t0 = std::chrono::steady_clock::now();
        client.Poll();
        polls.push_back(std::chrono::steady_clock::now() - t0);
        std::this_thread::sleep_for(2ms);
    }
    EXPECT_FALSE(r->isDone()) << "the answer takes 5 s";
    // A poll that waited for the answer would last seconds; one that waits a little every time shows in the
    // median, which a busy machine's odd slow poll does not move.
    std::sort(polls.begin(), polls.end());
    // After the sort the last entry is the longest poll, and the middle one the median.
    EXPECT_LT(polls.back(), 1s);
    EXPECT_LT(polls[polls.size() / 2], 50ms);
}

TEST_F(HttpClientTest, DroppedAndAbortedRequestsAreCancelled) {
    HttpClient client;
    // The returned pointer is dropped at once, which leaves this request without a holder.
    client.Get(peer.Url("/slow"));
    std::shared_ptr<WebRequest> kept = client.Get(peer.Url("/slow"));
    client.Poll();
    EXPECT_EQ(client.ActiveCount(), 1u) << "the request nobody holds is gone";
    // Abort ends the request immediately, without a poll, but the client's count is checked after
    // its next Poll.
    kept->Abort();
    EXPECT_TRUE(kept->isDone());
    EXPECT_EQ(kept->error(), "aborted");
    client.Poll();
    EXPECT_EQ(client.ActiveCount(), 0u);
}

TEST_F(HttpClientTest, DestroyingTheOwnerCancelsTheRequestAndItsSequence) {
    Engine engine;
    HttpClient& client = InstallNet(engine);
    GameObject* host = GameObject::Create("Host");
    Fetcher* f = host->AddComponent<Fetcher>();
    f->url = peer.Url("/slow");
    bool resumed = false;
    // Points to a local of the test, because f may not be touched after its object is destroyed.
    f->resumedFlag = &resumed;
    // The first frame runs Start, which sends the request and leaves the coroutine waiting.
    engine.Frame(1.f / 60);
    ASSERT_FALSE(f->sent.expired());
    EXPECT_EQ(client.ActiveCount(), 1u);
    GameObject::Destroy(host);
    // Destroying takes effect at the end of a frame, so a second frame gives the client the chance
    // to notice that the holder is gone.
    engine.Frame(1.f / 60);
    engine.Frame(1.f / 60);
    EXPECT_EQ(client.ActiveCount(), 0u);
    EXPECT_FALSE(resumed);
}

TEST_F(HttpClientTest, FinishedRequestResumesItsSequenceInTheFrameItIsPolled) {
    Engine engine;
    InstallNet(engine);
    Fetcher* f = GameObject::Create("Host")->AddComponent<Fetcher>();
    f->url = peer.Url("/ok");
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(kPatientMs);
    // Here no code calls Poll: the engine's frames must both poll the client and resume the
    // coroutine. The time limit just bounds a hang.
    while (!f->resumed && std::chrono::steady_clock::now() < until) {
        engine.Frame(1.f / 60);
        std::this_thread::sleep_for(1ms);
    }
    EXPECT_TRUE(f->resumed);
}

// With no client installed HttpGet still returns a request, one that has already failed. Callers
// can wait on it or read its error without a check for null.
TEST(HttpWithoutClient, RequestFailsAtOnce) {
    std::shared_ptr<WebRequest> r = HttpGet("http://127.0.0.1:1/");
    EXPECT_TRUE(r->isDone());
    EXPECT_EQ(r->error(), "no HTTP client");
}

}  // namespace
}  // namespace marbo::test
