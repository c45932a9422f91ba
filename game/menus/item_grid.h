#pragma once
#include "engine/core/component.h"
#include "engine/core/type_builder.h"

namespace marbo::game {

/// Lays out the active children of a user-interface rectangle in a centred grid of `columns` cells, row by
/// row from the top. Called once the children exist (for example when a list factory has filled them in).
class ItemGrid : public marbo::Component {
    MARBO_COMPONENT(ItemGrid)
  public:
    int columns = 3;
    /// Distance between cell centres, in user-interface units.
    marbo::Vec2 cellSpacing{280, 320};

    void Arrange();

    static void Describe(marbo::TypeBuilder<ItemGrid>& t) {
        t.Field("columns", &ItemGrid::columns).Field("cellSpacing", &ItemGrid::cellSpacing);
        t.Method("Arrange", &ItemGrid::Arrange);
    }
};

}  // namespace marbo::game
