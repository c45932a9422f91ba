#include "game/hud/diamond_count_monitor.h"

#include <algorithm>
#include <string>

#include "game/level/level_manager.h"
#include "game/level/level_states.h"

namespace marbo::game {

MARBO_DEFINE_TYPE(DiamondCountMonitor)

void DiamondCountMonitor::Update() {
    if (LevelStates::Instance && LevelStates::Instance->NumberOfCollectedDiamond() != m_shown) Refresh();
}

void DiamondCountMonitor::Start() {
    // A picked-up diamond stays on the board until the cube leaves it, so the board is counted once, here.
    m_total = CountDiamondsOnBoard() +
              (LevelStates::Instance ? LevelStates::Instance->NumberOfCollectedDiamond() : 0);
    Refresh();
}

void DiamondCountMonitor::Refresh() {
    const int collected = LevelStates::Instance ? LevelStates::Instance->NumberOfCollectedDiamond() : 0;
    m_shown = collected;
    if (Text* text = countText.Get())
        text->text = std::to_string(collected) + "/" + std::to_string(std::max(m_total, collected));
}

}  // namespace marbo::game
