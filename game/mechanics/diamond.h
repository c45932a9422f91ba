#pragma once
#include <memory>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/type_builder.h"

namespace marbo::game {

/// A gem on a tile, collected when the body named "Player" enters its trigger volume: it counts one diamond
/// for the run, lights the cube blue, bursts, plays its pickup sound and hides its shape; when the cube
/// leaves the volume the cube's light colour comes back and the diamond's object is removed. Other bodies
/// neither collect nor remove it. The object (or `diamondShape`) carries the tag "Diamond" so the win can
/// count the gems left on the board.
class diamond : public marbo::Component {
    MARBO_COMPONENT(diamond)
  public:
    /// The visible gem, hidden on collection.
    marbo::Handle<marbo::GameObject> diamondShape;
    /// Pickup sounds; one is chosen at random per diamond when the scene starts.
    std::vector<std::shared_ptr<const marbo::AudioClip>> destroySounds;
    /// The burst shown on collection (an object with a particle system); it stays in the world.
    marbo::Handle<marbo::GameObject> destroyParticle;
    /// The cube's light colour, saved while the cube is on the diamond.
    Color playerDefultColor{1, 1, 1, 1};
    /// Seconds the detached pickup voice lives after the pickup.
    static constexpr float kVoiceLifetime = 3.f;

    void Start() override;
    void OnTriggerEnter(marbo::GameObject& other) override;
    void OnTriggerExit(marbo::GameObject& other) override;

    static void Describe(marbo::TypeBuilder<diamond>& t) {
        t.Field("diamondShape", &diamond::diamondShape)
            .Field("destroySounds", &diamond::destroySounds)
            .Field("destroyParticle", &diamond::destroyParticle)
            .Field("playerDefultColor", &diamond::playerDefultColor);
    }

  private:
    marbo::Handle<marbo::AudioSource> m_voice;
    bool m_collected = false;
};

}  // namespace marbo::game
