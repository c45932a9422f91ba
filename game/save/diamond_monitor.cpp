/*
 * Keeps a text in step with the wallet's diamond count by listening to its change event.
 */
#include "game/save/diamond_monitor.h"

#include <string>

#include "engine/text/shown_number.h"
#include "game/save/resource_manager.h"

namespace marbo::game {

MARBO_DEFINE_TYPE(DiamondMonitor)

void DiamondMonitor::Start() {
    // Drawn once directly, because the event reports only changes made after the listener is
    // added.
    UpdateView();
    if (ResourceManager::Instance)
        ResourceManager::Instance->onDiamondChange.AddListener(this, &DiamondMonitor::UpdateView);
}

void DiamondMonitor::UpdateView() {
    Text* text = diamondText.Get();
    if (!text || !ResourceManager::Instance) return;
    text->text = ShownNumber(ResourceManager::Instance->GetDiamond());
}

}  // namespace marbo::game
