#pragma once
#include "engine/core/component.h"
#include "engine/core/type_builder.h"

namespace marbo::game {

/// Hides its own object when it is created while Persian is the current language. A later switch away from Persian does not show it again.
class FarsiDisabeler : public marbo::Component {
    MARBO_COMPONENT(FarsiDisabeler)
  public:
    void Awake() override;

    static void Describe(marbo::TypeBuilder<FarsiDisabeler>&) {}
};

}  // namespace marbo::game
