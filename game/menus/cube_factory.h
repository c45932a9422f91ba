#pragma once
#include "engine/core/asset.h"
#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/type_builder.h"
#include "game/skins/cube_group.h"

namespace marbo::game {

/// Builds the shop's list at scene start: one button per skin of the catalogue, in order, under this
/// object, each named after its skin; then invokes `onInitializeItemFinish` and logs "Cubes initialized.".
class CubeFactory : public marbo::Component {
    MARBO_COMPONENT(CubeFactory)
  public:
    /// The skin catalogue.
    const CubeGroup* cubeGroup = nullptr;
    /// One shop button; its root carries CubeItem.
    const marbo::Prefab* cubeItemTemplate = nullptr;
    /// Invoked once every button is made.
    marbo::Event onInitializeItemFinish;

    void Start() override;

    static void Describe(marbo::TypeBuilder<CubeFactory>& t) {
        t.Field("cubeGroup", &CubeFactory::cubeGroup)
            .Field("cubeItemTemplate", &CubeFactory::cubeItemTemplate)
            .Field("onInitializeItemFinish", &CubeFactory::onInitializeItemFinish);
    }
};

}  // namespace marbo::game
