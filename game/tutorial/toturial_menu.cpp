/*
 * Shows the menu's pages one at a time, with thisPage as the position and canSkip as the gate. A
 * turn closes the gate before it swaps pages, and a coroutine opens it again later.
 */
#include "game/tutorial/toturial_menu.h"

#include "engine/core/engine.h"
#include "engine/core/game_object.h"

namespace marbo::game {

MARBO_DEFINE_TYPE(ToturialMenu)

namespace {
void Show(const Handle<GameObject>& page, bool on) {
    if (GameObject* o = page.Get()) o->SetActive(on);
}
}  // namespace

void ToturialMenu::Start() {
    canSkip = true;
    thisPage = 0;
    if (Setting* setting = settingMenu.Get()) setting->SetQuality(3);
}

void ToturialMenu::GoToNextPage() {
    if (!canSkip) return;
    // Tested before the counter moves, so the page being left decides: leaving pages 0 to 4 starts
    // the hold, leaving page 5 does not. Leaving page 4 also starts the last button's timer.
    if (thisPage >= 0 && thisPage <= kLastGatedPage) {
        TurnOffCanSkip();
        if (thisPage == kLastGatedPage) StartCoroutine(ShowLastButtonLater());
    }
    if (thisPage >= 0 && static_cast<size_t>(thisPage) < pages.size())
        Show(pages[static_cast<size_t>(thisPage)], false);
    ++thisPage;
    // A turn past the last page only hides it: the overlay is then done.
    if (static_cast<size_t>(thisPage) < pages.size()) Show(pages[static_cast<size_t>(thisPage)], true);
}

void ToturialMenu::TurnOffCanSkip() {
    canSkip = false;
    StartCoroutine(AllowSkipLater());
}

Coroutine ToturialMenu::AllowSkipLater() {
    co_await WaitForSeconds{kSkipBlock};
    canSkip = true;
}

Coroutine ToturialMenu::ShowLastButtonLater() {
    co_await WaitForSeconds{kLastButtonDelay};
    if (Button* button = lastPageButton.Get()) {
        // Both the component and its object are switched on, since either may be off in the scene.
        button->SetEnabled(true);
        button->gameObject().SetActive(true);
    }
}

}  // namespace marbo::game
