/*
 * Keeps application settings, the quality level and replaceable hooks in one process-wide state,
 * and turns to the operating system for opening links and reading local time. OpenURL and
 * LocalNowTicks prefer an installed hook and otherwise use the system. QualitySettings keeps its
 * level in the same state, so Application::Reset restores that too.
 */
#include "engine/platform/application.h"

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/core/engine.h"
#include "engine/core/log.h"

#ifndef MARBO_VERSION
#define MARBO_VERSION "1.05"
#endif

namespace marbo {
namespace {

struct AppState {
    std::function<void(const std::string&)> opener;
    std::vector<std::string> opened;
    std::function<int64_t()> clock;
    int targetFrameRate = -1;
    NetworkReachability reachability = NetworkReachability::ReachableViaLocalAreaNetwork;
    // An index into kLevels, where 3 is "High".
    int quality = 3;
};

AppState& S() {
    static AppState s;
    return s;
}

// Ticks from 0001-01-01 to 1970-01-01.
constexpr int64_t kUnixEpochTicks = 621355968000000000LL;

int64_t SystemLocalTicks() {
    const auto now = std::chrono::system_clock::now();
    const int64_t us = std::chrono::duration_cast<std::chrono::microseconds>(now.time_since_epoch()).count();
    const std::time_t secs = static_cast<std::time_t>(us / 1000000);
    std::tm local{};
    // Supplies the UTC offset in force at this moment, daylight saving included.
    localtime_r(&secs, &local);
    // A tick is 100 ns, hence microseconds times 10. One second after the 1970 epoch at UTC+1, the
    // amount added is (1000000 + 3600 * 1000000) * 10 = 36010000000 ticks.
    return kUnixEpochTicks + (us + static_cast<int64_t>(local.tm_gmtoff) * 1000000) * 10;
}

void SystemOpen(const std::string& url) {
    // fork/exec with the address as one argument: no shell ever parses it.
    const pid_t pid = fork();
    if (pid == 0) {
        execlp("xdg-open", "xdg-open", url.c_str(), static_cast<char*>(nullptr));
        // Reached only when execlp fails. _exit ends the child without running exit handlers or
        // flushing stdio buffers copied from the parent.
        _exit(127);
    }
    if (pid < 0) Log::Warning("Could not open " + url);
}

struct QualityLevel {
    const char* name;
    float renderScale, particles;
    int lights;
};
const QualityLevel kLevels[] = {
    {"Very Low", 0.5f, 0.25f, 4}, {"Low", 0.75f, 0.5f, 8}, {"Medium", 1.f, 0.75f, 16}, {"High", 1.f, 1.f, 32}};

}  // namespace

std::string Application::version() { return MARBO_VERSION; }

void Application::Quit() {
    // Only raises a flag on the engine; without a current engine the call does nothing.
    if (Engine::HasCurrent()) Engine::Current().quitRequested = true;
}

void Application::OpenURL(const std::string& url) {
    // Searching backwards from position 0 can match only at the very start, so an address with the
    // scheme further in is refused. The comparison is case-sensitive.
    if (url.rfind("http://", 0) != 0 && url.rfind("https://", 0) != 0) {
        Log::Warning("Refused to open a non-web address: " + url);
        return;
    }
    // Recorded before the opener runs, so the list also holds addresses that then failed to open.
    S().opened.push_back(url);
    if (S().opener) S().opener(url);
    else SystemOpen(url);
}

void Application::SetUrlOpener(std::function<void(const std::string&)> opener) { S().opener = std::move(opener); }
const std::vector<std::string>& Application::openedUrls() { return S().opened; }
int Application::targetFrameRate() { return S().targetFrameRate; }
void Application::SetTargetFrameRate(int fps) { S().targetFrameRate = fps; }
NetworkReachability Application::internetReachability() { return S().reachability; }
void Application::SetInternetReachability(NetworkReachability r) { S().reachability = r; }
// A clock set to nullptr tests false here, which brings back the system time.
int64_t Application::LocalNowTicks() { return S().clock ? S().clock() : SystemLocalTicks(); }
void Application::SetClock(std::function<int64_t()> clock) { S().clock = std::move(clock); }
void Application::Reset() { S() = AppState{}; }

const std::vector<std::string>& QualitySettings::names() {
    // Built once from kLevels, so a name's position is also its level number.
    static const std::vector<std::string> n = [] {
        std::vector<std::string> v;
        for (const QualityLevel& l : kLevels) v.push_back(l.name);
        return v;
    }();
    return n;
}
int QualitySettings::GetQualityLevel() { return S().quality; }
void QualitySettings::SetQualityLevel(int level) {
    // Ignores anything outside 0 to 3, which lets the getters below index kLevels without a check
    // of their own.
    if (level >= 0 && level < static_cast<int>(std::size(kLevels))) S().quality = level;
}
float QualitySettings::renderScale() { return kLevels[S().quality].renderScale; }
float QualitySettings::particleFraction() { return kLevels[S().quality].particles; }
int QualitySettings::maxLights() { return kLevels[S().quality].lights; }

}  // namespace marbo
