#pragma once
#include "engine/core/component.h"
#include "engine/core/type_builder.h"

namespace marbo::game {

class LevelGroup;

/// The stand-in main menu until the real one arrives: one button plays the furthest open level of the
/// catalogue (the first open level not yet won, else the last open one).
class PlaceholderMenu : public marbo::Component {
    MARBO_COMPONENT(PlaceholderMenu)
  public:
    const LevelGroup* levelGroup = nullptr;

    void Play();

    static void Describe(marbo::TypeBuilder<PlaceholderMenu>& t) {
        t.Field("levelGroup", &PlaceholderMenu::levelGroup);
        t.Method("Play", &PlaceholderMenu::Play);
    }
};

}  // namespace marbo::game
