#pragma once
#include <memory>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/type_builder.h"

namespace marbo::game {

/// The cube's squash and stretch, contact sounds and talking wobble. Every squash ends by returning the
/// cube's Y scale to its rest value 0.2. Switched off (the finish does that), it ignores contacts.
///
/// Squashing the cube lifts its bottom off the tile for a moment, so the physics sees the contact break and
/// form again a few steps later; a body touched again within kRetouchWindow seconds of letting go counts as
/// the same touch, so one landing makes one bounce and one sound rather than a rattle of them.
///
/// With reduced motion the squash still happens to the body (the physics sees the same cube either way),
/// but the visible shape is scaled back each frame so it keeps its rest height.
class PlayerEffect : public marbo::Component {
    MARBO_COMPONENT(PlayerEffect)
  public:
    /// The cube's Y scale at rest.
    static constexpr float kRestScaleY = 0.2f;
    /// Seconds of game time within which touching a body again continues the last touch.
    static constexpr float kRetouchWindow = 0.1f;

    /// Contact sounds; one is picked at random per contact.
    std::vector<std::shared_ptr<const marbo::AudioClip>> collisionSounds;
    /// The first audio source on the cube or its children, found at scene start.
    marbo::Handle<marbo::AudioSource> audioSource;

    /// Squashes the Y scale by 0.05 over 0.2 s, then returns to rest.
    void Bounce();
    /// Nine small wobbles 0.35 s apart, as when the cube speaks.
    void Talk();
    /// Stretches the Y scale by `s` over 0.15 s, then returns to rest.
    void TalkBounce(float s);

    void Start() override;
    void LateUpdate() override;
    void OnCollisionEnter(const marbo::Collision& collision) override;
    void OnCollisionExit(const marbo::Collision& collision) override;

    static void Describe(marbo::TypeBuilder<PlayerEffect>& t) {
        t.Field("collisionSounds", &PlayerEffect::collisionSounds);
        t.Method("Bounce", &PlayerEffect::Bounce).Method("Talk", &PlayerEffect::Talk);
        t.Method("TalkBounce", &PlayerEffect::TalkBounce);
    }

  private:
    marbo::Coroutine ReturnToRest();
    marbo::Coroutine TalkSequence();
    bool IsRetouch(const marbo::GameObject& other);

    struct Release {
        marbo::Handle<marbo::GameObject> body;
        double time = 0;
    };
    std::vector<Release> m_releases;
    bool m_reducedMotion = false;
    marbo::Handle<marbo::GameObject> m_shape;
    float m_shapeRestY = 1.f;
};

}  // namespace marbo::game
