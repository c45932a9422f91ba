#pragma once
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/type_builder.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace marbo::game {

/// The price tag of a shop button: the price in diamonds, or a lock.
class CubeItemLabel : public marbo::Component {
    MARBO_COMPONENT(CubeItemLabel)
  public:
    marbo::Handle<marbo::Text> priceText;
    marbo::Handle<marbo::Image> lockImage;

    /// Hides the lock and shows `value` in decimal.
    void SetPrice(int value);
    /// Hides the price and shows the lock.
    void Lock();
    /// Hides both.
    void UnLock();

    static void Describe(marbo::TypeBuilder<CubeItemLabel>& t) {
        t.Field("priceText", &CubeItemLabel::priceText).Field("lockImage", &CubeItemLabel::lockImage);
        t.Method("SetPrice", &CubeItemLabel::SetPrice)
            .Method("Lock", &CubeItemLabel::Lock)
            .Method("UnLock", &CubeItemLabel::UnLock);
    }
};

}  // namespace marbo::game
