#pragma once
#include <memory>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/type_builder.h"

namespace marbo::game {

/// A diamond on an endless path: when the cube ("Player") enters it, it counts for the run and goes into
/// the wallet at once, bursts, plays its sound and hides its gem; when the cube leaves, it is removed.
class InfiDiamond : public marbo::Component {
    MARBO_COMPONENT(InfiDiamond)
  public:
    /// Seconds the detached pickup voice lives.
    static constexpr float kVoiceLifetime = 3.f;

    /// The visible gem.
    marbo::Handle<marbo::GameObject> diamondShape;
    /// Pickup sounds; one is drawn per diamond at scene start.
    std::vector<std::shared_ptr<const marbo::AudioClip>> destroySounds;
    /// The pickup burst (an object with a particle system).
    marbo::Handle<marbo::GameObject> destroyParticle;

    void Start() override;
    void OnTriggerEnter(marbo::GameObject& other) override;
    void OnTriggerExit(marbo::GameObject& other) override;

    static void Describe(marbo::TypeBuilder<InfiDiamond>& t) {
        t.Field("diamondShape", &InfiDiamond::diamondShape)
            .Field("destroySounds", &InfiDiamond::destroySounds)
            .Field("destroyParticle", &InfiDiamond::destroyParticle);
    }

  private:
    marbo::Handle<marbo::AudioSource> m_voice;
};

}  // namespace marbo::game
