// Runs marbo-devserver as a child process on a free loopback port for the length of a test.
#pragma once
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

extern char** environ;

namespace marbo::test {

class DevServerProcess {
  public:
    DevServerProcess() = default;
    DevServerProcess(const DevServerProcess&) = delete;
    DevServerProcess& operator=(const DevServerProcess&) = delete;
    ~DevServerProcess() { Stop(); }

    /// Starts the server with `--port 0` and the extra arguments, and waits for the line that names its
    /// port. False (with the reason in `error`) when it does not come up.
    bool Start(const std::vector<std::string>& extra = {}) {
        std::vector<std::string> args = {MARBO_BINARY_DIR "/tools/devserver/marbo-devserver", "--port", "0"};
        args.insert(args.end(), extra.begin(), extra.end());
        std::vector<char*> argv;
        for (std::string& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        int out[2];
        if (pipe(out) != 0) return Fail("no pipe");
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
        posix_spawn_file_actions_addclose(&actions, out[0]);
        const int rc = posix_spawn(&m_pid, argv[0], &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        close(out[1]);
        if (rc != 0) {
            close(out[0]);
            m_pid = -1;
            return Fail("cannot start " + args[0]);
        }
        FILE* in = fdopen(out[0], "r");
        char line[256] = {};
        const bool got = in && std::fgets(line, sizeof line, in);
        if (in) std::fclose(in);
        const std::string text = got ? line : "";
        const size_t colon = text.rfind(':');
        if (colon == std::string::npos || text.find("listening on") == std::string::npos) {
            Stop();
            return Fail("no listening line from the server: " + text);
        }
        m_port = std::stoi(text.substr(colon + 1));
        return true;
    }

    void Stop() {
        if (m_pid <= 0) return;
        kill(m_pid, SIGTERM);
        int status = 0;
        waitpid(m_pid, &status, 0);
        m_pid = -1;
    }

    int port() const { return m_port; }
    /// The leaderboard base address as the game's settings give it.
    std::string LeaderboardUrl() const { return "http://127.0.0.1:" + std::to_string(m_port) + "/lb/"; }
    std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(m_port) + path; }
    std::string error;

  private:
    bool Fail(std::string why) {
        error = std::move(why);
        return false;
    }
    pid_t m_pid = -1;
    int m_port = 0;
};

}  // namespace marbo::test
