#pragma once
#include "engine/core/asset.h"
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/type_builder.h"
#include "engine/ui/rect_transform.h"
#include "game/level/level_group.h"

namespace marbo::game {

/// Builds the level map at scene start: one button per catalogue entry except the last, laid out in a
/// zig-zag of threes from (250, 0) — (x, 0) → (x + 270, 225) → (x + 270, −225) → (x + 540, 0) — as anchored
/// positions under this object, and sizes the scrolling content to (x after the last button + 300, 850).
class StarLevelFactory : public marbo::Component {
    MARBO_COMPONENT(StarLevelFactory)
  public:
    /// Where the first button sits, and the content's extra width and fixed height.
    static constexpr marbo::Vec2 kFirstPosition{250, 0};
    static constexpr float kStepX = 270.f;
    static constexpr float kStepY = 225.f;
    static constexpr float kContentTailWidth = 300.f;
    static constexpr float kContentHeight = 850.f;

    /// The level catalogue.
    const LevelGroup* levelGroup = nullptr;
    /// One level button; its root carries StarLevelItem and a RectTransform.
    const marbo::Prefab* starLevelItemTemplate = nullptr;
    /// The scrolling content area, sized to fit the buttons.
    marbo::Handle<marbo::RectTransform> viewPortRectTransform;

    /// The position after `position` on the zig-zag.
    static marbo::Vec2 NextPosition(marbo::Vec2 position);

    void Start() override;

    static void Describe(marbo::TypeBuilder<StarLevelFactory>& t) {
        t.Field("levelGroup", &StarLevelFactory::levelGroup)
            .Field("starLevelItemTemplate", &StarLevelFactory::starLevelItemTemplate)
            .Field("viewPortRectTransform", &StarLevelFactory::viewPortRectTransform);
    }
};

}  // namespace marbo::game
