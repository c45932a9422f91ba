#pragma once
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/handle.h"
#include "engine/core/type_builder.h"

namespace marbo::game {

/// The pop-up messages for missing diamonds or energy. At scene start it listens to the wallet's failure
/// notifications; the wallet outlives the scene, and the listeners of a scene that has gone are skipped.
class MessageManager : public marbo::Component {
    MARBO_COMPONENT(MessageManager)
  public:
    /// The "not enough energy" panel.
    marbo::Handle<marbo::GameObject> needEnergy;
    /// The "not enough diamonds" panel.
    marbo::Handle<marbo::GameObject> needDiamond;

    void ShowNeedDiamond();
    void ShowNeedEnergy();
    /// Hide the panels again (their close buttons call these).
    void HideNeedDiamond();
    void HideNeedEnergy();

    void Start() override;

    static void Describe(marbo::TypeBuilder<MessageManager>& t) {
        t.Field("needEnergy", &MessageManager::needEnergy).Field("needDiamond", &MessageManager::needDiamond);
        t.Method("ShowNeedDiamond", &MessageManager::ShowNeedDiamond)
            .Method("ShowNeedEnergy", &MessageManager::ShowNeedEnergy)
            .Method("HideNeedDiamond", &MessageManager::HideNeedDiamond)
            .Method("HideNeedEnergy", &MessageManager::HideNeedEnergy);
    }
};

}  // namespace marbo::game
