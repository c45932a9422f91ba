#pragma once
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/type_builder.h"

namespace marbo::game {

/// A trigger volume that switches on the large light `bigLight` when any body enters it.
class SensorBigLightLvl1 : public marbo::Component {
    MARBO_COMPONENT(SensorBigLightLvl1)
  public:
    marbo::Handle<marbo::GameObject> bigLight;

    void OnTriggerEnter(marbo::GameObject& other) override;

    static void Describe(marbo::TypeBuilder<SensorBigLightLvl1>& t) {
        t.Field("bigLight", &SensorBigLightLvl1::bigLight);
    }
};

}  // namespace marbo::game
