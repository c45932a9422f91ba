#pragma once
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/type_builder.h"
#include "engine/render/sprite_renderer.h"

namespace marbo::game {

/// The menu's colour theme: when created it draws one of blue, yellow, red and green, tints the sprites
/// of `a1` with it and gives the objects of `shines` that emission colour.
class ChangeMenuShineColor : public marbo::Component {
    MARBO_COMPONENT(ChangeMenuShineColor)
  public:
    std::vector<marbo::Handle<marbo::SpriteRenderer>> a1;
    std::vector<marbo::Handle<marbo::GameObject>> shines;
    marbo::Color blue{0, 255, 190, 1};
    marbo::Color yellow{255, 203, 0, 1};
    marbo::Color red{255, 0, 150, 1};
    marbo::Color green{0, 155, 18, 1};

    void Awake() override;

    static void Describe(marbo::TypeBuilder<ChangeMenuShineColor>& t) {
        t.Field("a1", &ChangeMenuShineColor::a1)
            .Field("shines", &ChangeMenuShineColor::shines)
            .Field("blue", &ChangeMenuShineColor::blue)
            .Field("yellow", &ChangeMenuShineColor::yellow)
            .Field("red", &ChangeMenuShineColor::red)
            .Field("green", &ChangeMenuShineColor::green);
    }
};

}  // namespace marbo::game
