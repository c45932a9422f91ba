#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace marbo {

enum class NetworkReachability { NotReachable, ReachableViaCarrierDataNetwork, ReachableViaLocalAreaNetwork };

/// The application as the game sees it: version, quitting, web addresses, quality, frame rate, network
/// reachability and the device's local clock. Desktop behaviour by default; tests replace the parts that
/// touch the outside world (URL opener, clock, reachability).
class Application {
public:
    /// The app's version string, a build setting (MARBO_VERSION).
    static std::string version();
    static void Quit();
    /// Opens a web address with the system's opener (xdg-open) unless a test has installed its own opener.
    /// Only http and https addresses are passed on; anything else is refused and logged.
    static void OpenURL(const std::string& url);
    static void SetUrlOpener(std::function<void(const std::string&)> opener);
    /// Every address OpenURL accepted, in order.
    static const std::vector<std::string>& openedUrls();

    static int targetFrameRate();
    static void SetTargetFrameRate(int fps);

    static NetworkReachability internetReachability();
    static void SetInternetReachability(NetworkReachability r);

    /// The device's local clock as a tick count: 100-nanosecond units since 1 January of year 1, 00:00.
    static int64_t LocalNowTicks();
    /// Replaces the clock (tests); nullptr goes back to the system clock.
    static void SetClock(std::function<int64_t()> clock);

    static void Reset();
};

/// Graphics quality levels: names and the current level; the renderer reads the level's settings.
class QualitySettings {
public:
    static const std::vector<std::string>& names();
    static int GetQualityLevel();
    static void SetQualityLevel(int level);
    /// Scale of the render resolution, particle budget and light budget for the current level.
    static float renderScale();
    static float particleFraction();
    static int maxLights();
};

}  // namespace marbo
