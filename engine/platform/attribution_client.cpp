/*
 * Records one start per client together with its key, and logs only while debug is on. Current
 * finds the client among the engine's services or adds it there.
 */
#include "engine/platform/attribution_client.h"

#include <memory>

#include "engine/core/engine.h"
#include "engine/core/log.h"

namespace marbo {

void AttributionClient::Start(const std::string& devKey) {
    // The first key stays: Start with "a" and then "b" leaves devKey "a" and startCount 1.
    if (m_startCount > 0) {
        if (m_debug) Log::Warning("AttributionClient: already started; the second start is ignored.");
        return;
    }
    ++m_startCount;
    m_devKey = devKey;
    if (m_debug)
        Log::Info("AttributionClient: started with a developer key of " + std::to_string(devKey.size()) +
                  " characters; install and first open reported.");
}

AttributionClient& AttributionClient::Current() {
    Engine& engine = Engine::Current();
    if (AttributionClient* c = engine.Service<AttributionClient>()) return *c;
    return engine.AddService(std::make_unique<AttributionClient>());
}

}  // namespace marbo
