#pragma once
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/type_builder.h"
#include "engine/ui/image.h"
#include "game/menus/cube_item_label.h"
#include "game/skins/cube.h"
#include "game/text/localized_text.h"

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
    /// A small cube in the skin's colour (its model's light), which the picture sits on.
    marbo::Handle<marbo::Image> iconImage;
    /// The skin's name, from the string sheets ("SKIN_" and the skin's name in capitals).
    marbo::Handle<LocalizedText> nameText;
    /// "OWNED" or "IN USE" in place of the price once the skin is owned.
    marbo::Handle<LocalizedText> statusText;
    /// A frame with a check mark, shown on the skin the cube wears.
    marbo::Handle<marbo::GameObject> wornMark;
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
            .Field("iconImage", &CubeItem::iconImage)
            .Field("nameText", &CubeItem::nameText)
            .Field("statusText", &CubeItem::statusText)
            .Field("wornMark", &CubeItem::wornMark)
            .Field("itemLabel", &CubeItem::itemLabel);
        t.Method("Select", &CubeItem::Select).Method("Buy", &CubeItem::Buy);
    }

    /// Follows the worn skin when another item changes it.
    void Update() override;

  private:
    void UpdateView();
    void ShowText(LocalizedText* text, const std::string& id);
    bool m_worn = false;
    void SendPurchaseReport();
};

}  // namespace marbo::game
