#pragma once
#include "engine/core/component.h"
#include "engine/core/type_builder.h"

namespace marbo::game {

/// Switches the localization layer to Persian when its scene starts, whatever is stored.
class LanguageSwitcher : public marbo::Component {
    MARBO_COMPONENT(LanguageSwitcher)
  public:
    void Start() override;

    static void Describe(marbo::TypeBuilder<LanguageSwitcher>&) {}
};

}  // namespace marbo::game
