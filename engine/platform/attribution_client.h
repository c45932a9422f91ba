#pragma once
#include <string>

namespace marbo {

/// The stand-in of an install-attribution client library: started once with the developer key, it would
/// report the install and the app's opens to the attribution service. Here it only records what it was
/// given, so tests can check it, and writes its debug output (never the key) to the log.
class AttributionClient {
  public:
    /// Debug output on or off; set before Start.
    void SetDebug(bool on) { m_debug = on; }
    /// Starts the service with `devKey`. A second start in the same run is ignored, as the service runs once.
    void Start(const std::string& devKey);

    bool started() const { return m_startCount > 0; }
    int startCount() const { return m_startCount; }
    bool debug() const { return m_debug; }
    /// The key the service was started with, for tests.
    const std::string& devKey() const { return m_devKey; }

    /// The client of the current engine, made on first use.
    static AttributionClient& Current();

  private:
    bool m_debug = false;
    int m_startCount = 0;
    std::string m_devKey;
};

}  // namespace marbo
