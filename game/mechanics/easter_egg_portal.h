#pragma once
#include "engine/audio/audio_source.h"
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/type_builder.h"

namespace marbo::game {

/// The portal into (or out of) the hidden party area. Any body that enters its trigger volume is set down at
/// `target` 0.6 s of game time later; each entry moves it again. At the entry itself the music switches:
/// into the party (`goToParty`) the area appears, the level music goes off and the party song on; out of it
/// the level music comes back and the party song goes off. A song switched on here is started if switching
/// it on did not start it (the level music does not play on waking, so it would stay silent otherwise).
class easterEggPortal : public marbo::Component {
    MARBO_COMPONENT(easterEggPortal)
  public:
    /// Seconds from the entry until the body is placed at `target`.
    static constexpr float kTravelDelay = 0.6f;

    /// The destination.
    marbo::Handle<marbo::GameObject> target;
    /// The hidden party area, carrying the party song's audio source.
    marbo::Handle<marbo::GameObject> easterArea;
    /// The level's normal music.
    marbo::Handle<marbo::AudioSource> levelMusic;
    /// This portal leads into the party area (true) or back out of it (false).
    bool goToParty = false;
    /// The audio source on `easterArea`, taken when the scene starts.
    marbo::Handle<marbo::AudioSource> partySong;

    void Start() override;
    void OnTriggerEnter(marbo::GameObject& other) override;

    static void Describe(marbo::TypeBuilder<easterEggPortal>& t) {
        t.Field("target", &easterEggPortal::target)
            .Field("easterArea", &easterEggPortal::easterArea)
            .Field("levelMusic", &easterEggPortal::levelMusic)
            .Field("goToParty", &easterEggPortal::goToParty);
    }

  private:
    marbo::Coroutine Carry(marbo::Handle<marbo::GameObject> body);
};

}  // namespace marbo::game
