#pragma once
#include "engine/core/component.h"
#include "engine/core/type_builder.h"

namespace marbo::game {

/// A menu widget behaviour: lowers the object "Panel" (its animator's "panelDown") and hides the two hint
/// texts "Text (1)" and "Text (2)".
class buttoms : public marbo::Component {
    MARBO_COMPONENT(buttoms)
  public:
    void cameraMoveLeftStart();

    static void Describe(marbo::TypeBuilder<buttoms>& t) {
        t.Method("cameraMoveLeftStart", &buttoms::cameraMoveLeftStart);
    }
};

}  // namespace marbo::game
