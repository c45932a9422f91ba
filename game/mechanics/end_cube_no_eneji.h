#pragma once
#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/type_builder.h"
#include "engine/render/material.h"
#include "engine/time/coroutine.h"

namespace marbo::game {

class EntegalEnerjiScript;

/// The end of a pipe chain. Every 0.5 seconds of game time it looks at the pipe piece touching it
/// (a body tagged "MovableLole" in its trigger volume): while that piece is powered the end is on, shows
/// `materialE` on its `loleHa` parts and activates `EndCubeSensor`; otherwise it is off and shows
/// `materialNE`.
class EndCubeNoEneji : public marbo::Component {
    MARBO_COMPONENT(EndCubeNoEneji)
  public:
    static constexpr float kCheckInterval = 0.5f;

    marbo::Handle<EntegalEnerjiScript> movableLole;
    bool isEnable = false;
    /// Active only while the end is powered.
    marbo::Handle<marbo::GameObject> EndCubeSensor;
    std::shared_ptr<marbo::Material> materialE;
    std::shared_ptr<marbo::Material> materialNE;
    std::vector<marbo::Handle<marbo::GameObject>> loleHa;

    void Start() override;
    void OnTriggerEnter(marbo::GameObject& other) override;
    void OnTriggerExit(marbo::GameObject& other) override;

    static void Describe(marbo::TypeBuilder<EndCubeNoEneji>& t) {
        t.Field("EndCubeSensor", &EndCubeNoEneji::EndCubeSensor)
            .Field("materialE", &EndCubeNoEneji::materialE)
            .Field("materialNE", &EndCubeNoEneji::materialNE)
            .Field("loleHa", &EndCubeNoEneji::loleHa);
    }

  private:
    marbo::Coroutine LoopCheck();
    void Check();
    void Switch(bool on);
};

}  // namespace marbo::game
