#pragma once
#include <map>
#include <string>

#include "tools/devserver/leaderboard_service.h"
#include "tools/devserver/leaderboard_store.h"

namespace marbo::devserver {

/// The ad-configuration endpoint: a form POST with "action" GET (answers the stored configuration text of
/// "game_id" and "store") or SET (stores "data" for them).
class AdsConfigService {
public:
    explicit AdsConfigService(ServerStore& store) : m_store(store) {}
    /// Answers a request from its form fields.
    Answer Handle(const std::map<std::string, std::string>& form);

private:
    ServerStore& m_store;
};

}  // namespace marbo::devserver
