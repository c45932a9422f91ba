#pragma once
#include "engine/core/component.h"
#include "engine/core/type_builder.h"

namespace marbo {

/// Fades, disables or lets taps through a whole UI subtree.
class CanvasGroup : public Component {
    MARBO_COMPONENT(CanvasGroup)
  public:
    /// Multiplies the alpha of every graphic below.
    float alpha = 1.f;
    /// Off: every selectable below acts as not interactable.
    bool interactable = true;
    /// Off: graphics below are not raycast targets, so taps go to what lies under them.
    bool blocksRaycasts = true;

    static void Describe(TypeBuilder<CanvasGroup>& t) {
        t.Field("alpha", &CanvasGroup::alpha)
            .Field("interactable", &CanvasGroup::interactable)
            .Field("blocksRaycasts", &CanvasGroup::blocksRaycasts);
    }
};

}  // namespace marbo
