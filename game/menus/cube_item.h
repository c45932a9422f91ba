#pragma once
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/type_builder.h"
#include "engine/ui/image.h"
#include "game/skins/cube.h"
#include "game/menus/cube_item_label.h"

namespace marbo::game {

/// One shop button. An owned skin shows no price tag and is selected when tapped; an unowned one shows
/// its price and is bought when tapped, if the wallet holds enough diamonds.
class CubeItem : public marbo::Component {
    MARBO_COMPONENT(CubeItem)
  public:
    /// The skin this button offers.
    const Cube* cube = nullptr;
    /// Shows the skin's picture.
    marbo::Handle<marbo::Image> cubeImage;
    /// The price tag.
    marbo::Handle<CubeItemLabel> itemLabel;

    /// Takes the skin: shows its picture, makes a free skin owned (logging "<name> is open." for an owned
    /// one) and refreshes the price tag.
    void Initialize(const Cube* inputCube);
    /// The button's action: selects an owned skin in the shop, buys an unowned one.
    void Select();
    /// Spends the skin's price; on success the skin is owned, selected, and the purchase burst plays; on
    /// refusal logs "Buy Failed." and changes nothing.
    void Buy();

    static void Describe(marbo::TypeBuilder<CubeItem>& t) {
        t.Field("cube", &CubeItem::cube)
            .Field("cubeImage", &CubeItem::cubeImage)
            .Field("itemLabel", &CubeItem::itemLabel);
        t.Method("Select", &CubeItem::Select).Method("Buy", &CubeItem::Buy);
    }

  private:
    void UpdateView();
    void SendPurchaseReport();
};

}  // namespace marbo::game
