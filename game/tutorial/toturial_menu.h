#pragma once
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/type_builder.h"
#include "engine/ui/button.h"
#include "game/menus/setting.h"

namespace marbo::game {

/// The main menu's guided pages, shown on the first visit. The next-page control is held back for 2 s
/// after each of the first five turns, so a quick double tap cannot skip a page unread; the last page's
/// control appears 1.5 s after the last page comes up. Starting it sets graphics quality level 3.
class ToturialMenu : public marbo::Component {
    MARBO_COMPONENT(ToturialMenu)
  public:
    static constexpr float kSkipBlock = 2.f;
    static constexpr float kLastButtonDelay = 1.5f;
    /// The last page index from which a turn is held back.
    static constexpr int kLastGatedPage = 4;

    std::vector<marbo::Handle<marbo::GameObject>> pages;
    marbo::Handle<marbo::Button> lastPageButton;
    int thisPage = 0;
    bool canSkip = true;
    marbo::Handle<Setting> settingMenu;

    void GoToNextPage();
    /// Blocks the next-page control for 2 s.
    void TurnOffCanSkip();

    void Start() override;

    static void Describe(marbo::TypeBuilder<ToturialMenu>& t) {
        t.Field("pages", &ToturialMenu::pages)
            .Field("lastPageButton", &ToturialMenu::lastPageButton)
            .Field("settingMenu", &ToturialMenu::settingMenu);
        t.Method("GoToNextPage", &ToturialMenu::GoToNextPage)
            .Method("TurnOffCanSkip", &ToturialMenu::TurnOffCanSkip);
    }

  private:
    marbo::Coroutine AllowSkipLater();
    marbo::Coroutine ShowLastButtonLater();
};

}  // namespace marbo::game
