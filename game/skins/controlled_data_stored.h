#pragma once
#include <string>
#include <string_view>

namespace marbo::game {

/// The selected cube skin, kept in the store under "PlayerSN" as its template's object name. Every level
/// loads the cube's look from "PlayersShape/" + this name.
class ControlledDataStored {
  public:
    /// The stored name, or "PlayerDefault" while none is stored.
    static std::string PlayerSelectedCubeName();
    /// Stores the name at once.
    static void SetPlayerSelectedCubeName(std::string_view value);
};

}  // namespace marbo::game
