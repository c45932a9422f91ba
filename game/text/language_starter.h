#pragma once
#include "engine/core/component.h"
#include "engine/core/type_builder.h"

namespace marbo::game {

/// Switches the localization layer to the stored language ("EN", "ES", "FR" or "DE") when its scene starts; any other stored value leaves the language as it is.
class LanguageStarter : public marbo::Component {
    MARBO_COMPONENT(LanguageStarter)
  public:
    void Start() override;

    static void Describe(marbo::TypeBuilder<LanguageStarter>&) {}
};

}  // namespace marbo::game
