#pragma once
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/handle.h"
#include "engine/core/type_builder.h"

namespace marbo::game {

/// Shows an object only while the page it sits on is open: `shown` is switched on when this
/// component's object becomes active and off when it goes inactive (the shop's display cube belongs
/// to the shop page, not to the main page behind it).
class ShowWithPage : public marbo::Component {
    MARBO_COMPONENT(ShowWithPage)
  public:
    marbo::Handle<marbo::GameObject> shown;

    void OnEnable() override { SetShown(true); }
    void OnDisable() override { SetShown(false); }

    static void Describe(marbo::TypeBuilder<ShowWithPage>& t) { t.Field("shown", &ShowWithPage::shown); }

  private:
    void SetShown(bool on) {
        if (GameObject* o = shown.Get()) o->SetActive(on);
    }
};

}  // namespace marbo::game
