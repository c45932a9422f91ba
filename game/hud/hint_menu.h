#pragma once
#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/game_object.h"
#include "engine/core/handle.h"
#include "engine/core/type_builder.h"
#include "engine/ui/text.h"

namespace marbo::game {

class Hint;

/// The hint panel: the level's solution picture, locked behind a price in diamonds. The purchase is kept in
/// the store under the hint's key, so a hint bought in an earlier run shows at once.
class HintMenu : public marbo::Component {
    MARBO_COMPONENT(HintMenu)
  public:
    /// The holder the hint picture is copied under; hidden until the hint is owned.
    marbo::Handle<marbo::GameObject> hintTransform;
    /// The offer to buy the hint; hidden once it is owned.
    marbo::Handle<marbo::GameObject> buyHintMenu;
    /// Shows the hint's price.
    marbo::Handle<marbo::Text> showHintPriceText;
    /// Invoked when the wallet refuses the purchase (after the wallet's own failure notification).
    marbo::Event onBuyFailed;

    /// Spends the hint's price: on success stores the purchase, hides the offer, shows the picture and logs
    /// "Hint purchased"; refused, invokes onBuyFailed and logs "Hint purchased failled".
    void BuyHint();

    void Start() override;

    static void Describe(marbo::TypeBuilder<HintMenu>& t) {
        t.Field("hintTransform", &HintMenu::hintTransform)
            .Field("buyHintMenu", &HintMenu::buyHintMenu)
            .Field("showHintPriceText", &HintMenu::showHintPriceText)
            .Field("onBuyFailed", &HintMenu::onBuyFailed);
        t.Method("BuyHint", &HintMenu::BuyHint);
    }

  private:
    void ShowHint();
};

}  // namespace marbo::game
