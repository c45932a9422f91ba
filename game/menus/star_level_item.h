#pragma once
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/type_builder.h"
#include "game/level/star_level.h"
#include "game/menus/star_level_item_label.h"

namespace marbo::game {

/// One level button of the map. Its face shows the level's number and stars, or a lock while the level is
/// not open; tapping it (LoadLevel, wired to the button) loads the level's scene when the level is open.
class StarLevelItem : public marbo::Component {
    MARBO_COMPONENT(StarLevelItem)
  public:
    /// The number shown: the entry's catalogue index + 1.
    int levelNumber = 0;
    /// The catalogue entry.
    const StarLevel* level = nullptr;
    /// The button's face, set in the template.
    marbo::Handle<StarLevelItemLabel> itemLabel;

    /// Sets the entry and its number and refreshes the face.
    void Initialize(const StarLevel* inputLevel, int levelNumber);
    /// Refreshes the face from the stored flags: unlocked with its stars when open, locked otherwise.
    void UpdateItemView();
    /// The button's action: loads the entry's scene, replacing the menu, when the level is open; a locked
    /// level only logs that it was called.
    void LoadLevel();

    static void Describe(marbo::TypeBuilder<StarLevelItem>& t) {
        t.Field("levelNumber", &StarLevelItem::levelNumber)
            .Field("level", &StarLevelItem::level)
            .Field("itemLabel", &StarLevelItem::itemLabel);
        t.Method("LoadLevel", &StarLevelItem::LoadLevel)
            .Method("UpdateItemView", &StarLevelItem::UpdateItemView);
    }
};

}  // namespace marbo::game
