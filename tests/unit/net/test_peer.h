// A small HTTP server on a free loopback port, run on a thread of its own for the length of a test.
#pragma once
#include <httplib.h>

#include <chrono>
#include <string>
#include <thread>

namespace marbo::test {

class TestPeer {
  public:
    TestPeer() = default;
    ~TestPeer() { Stop(); }
    httplib::Server server;

    /// Binds to 127.0.0.1 on a free port and serves until Stop; false when it cannot bind.
    bool Start() {
        m_port = server.bind_to_any_port("127.0.0.1");
        if (m_port <= 0) return false;
        m_thread = std::thread([this] { server.listen_after_bind(); });
        while (!server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        return true;
    }
    void Stop() {
        server.stop();
        if (m_thread.joinable()) m_thread.join();
    }
    std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(m_port) + path; }
    int port() const { return m_port; }

  private:
    int m_port = 0;
    std::thread m_thread;
};

}  // namespace marbo::test
