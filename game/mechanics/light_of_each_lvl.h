#pragma once
#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/type_builder.h"
#include "engine/render/material.h"

namespace marbo::game {

/// The colour theme of a level: at scene start both materials (shared by everything drawn with them)
/// take `specificColor` when `isSpecificColor`, else one of `colors` chosen at random. Colours are 8-bit
/// channels (0–255) and are divided by 255 when applied.
class LightOfEachLvl : public marbo::Component {
    MARBO_COMPONENT(LightOfEachLvl)
  public:
    std::shared_ptr<marbo::Material> mainMat;
    std::shared_ptr<marbo::Material> mainSpriteMat;
    std::vector<marbo::Color> colors = {{195, 11, 50, 255},  {86, 255, 88, 255}, {240, 255, 85, 255},
                                        {255, 111, 42, 255}, {255, 0, 208, 255}, {156, 0, 255, 255},
                                        {98, 188, 255, 255}, {0, 255, 155, 255}};
    bool isSpecificColor = false;
    marbo::Color specificColor{98, 188, 255, 255};

    void Start() override;

    static void Describe(marbo::TypeBuilder<LightOfEachLvl>& t) {
        t.Field("mainMat", &LightOfEachLvl::mainMat)
            .Field("mainSpriteMat", &LightOfEachLvl::mainSpriteMat)
            .Field("colors", &LightOfEachLvl::colors)
            .Field("isSpecificColor", &LightOfEachLvl::isSpecificColor)
            .Field("specificColor", &LightOfEachLvl::specificColor);
    }
};

}  // namespace marbo::game
