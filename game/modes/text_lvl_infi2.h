#pragma once
#include <string>

#include "engine/core/component.h"
#include "engine/core/type_builder.h"

namespace marbo::game {

/// A floating label of the fork run: once switched on it shows `text` in the text mesh of its object,
/// turns every physics step so the text faces the main camera unmirrored, and removes its object 7 s later.
class TextLvlInfi2 : public marbo::Component {
    MARBO_COMPONENT(TextLvlInfi2)
  public:
    static constexpr float kLifetime = 7.f;

    std::string text;

    void Start() override;
    void FixedUpdate() override;

    static void Describe(marbo::TypeBuilder<TextLvlInfi2>& t) { t.Field("text", &TextLvlInfi2::text); }
};

}  // namespace marbo::game
