#pragma once

namespace marbo::game {

/// Makes the leaderboard clients, the ranking pages, the name page and the prize known to scene files.
void RegisterOnlineTypes();

}  // namespace marbo::game
