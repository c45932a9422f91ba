#pragma once
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/type_builder.h"

namespace marbo::game {

/// The finish platform's trigger. When the body named "Player" enters: the run is won at once, the cube
/// loses control, effects, trail, voice and gravity, the celebration object `god` appears and the music is
/// lowered for 12 s. Then, in game time from the touch: the camera stops following at 2 s; the cube floats
/// up at 1 unit/s, turning 10°/s about its own x axis, from 2.5 s for 6 s of physics time; at 4.8 s the win
/// operation runs (the win panel opens), or without a win panel the main menu "start" loads at 7.8 s.
/// The trigger is never disarmed: each entry repeats all of it.
class EndSakoo : public marbo::Component {
    MARBO_COMPONENT(EndSakoo)
  public:
    /// Seconds from the touch until the lift starts.
    static constexpr float kLiftDelay = 2.5f;
    /// Seconds from the lift's start until the win operation.
    static constexpr float kWinDelay = 2.3f;
    /// Seconds after that until the main menu loads when there is no win panel.
    static constexpr float kMenuDelay = 3.f;
    /// Seconds from the touch until the camera stops following.
    static constexpr float kCameraReleaseDelay = 2.f;
    /// Physics seconds the lift lasts.
    static constexpr float kLiftTime = 6.f;
    /// Lift speed in units per second and turn speed in degrees per second.
    static constexpr float kLiftSpeed = 1.f;
    static constexpr float kTurnSpeed = 10.f;
    /// Seconds the music is lowered for.
    static constexpr float kMusicLowSeconds = 12.f;

    /// The celebration object, inactive until the finish is reached.
    marbo::Handle<marbo::GameObject> god;
    /// The player cube and its transform's object, found by the name "Player" at scene start.
    marbo::Handle<marbo::GameObject> player;
    marbo::Handle<marbo::GameObject> PlayerPos;
    /// The cube is being lifted.
    bool GoUp = false;
    /// Physics seconds spent lifting.
    float timer = 0.f;
    /// true: the win operation runs and the win panel opens; false: the main menu loads instead.
    bool winMenuAvailable = true;

    /// The finish sequence: the lift, then the win or the return to the main menu.
    marbo::Coroutine Wait();

    void Start() override;
    void FixedUpdate() override;
    void OnTriggerEnter(marbo::GameObject& other) override;

    static void Describe(marbo::TypeBuilder<EndSakoo>& t) {
        t.Field("god", &EndSakoo::god)
            .Field("GoUp", &EndSakoo::GoUp)
            .Field("timer", &EndSakoo::timer)
            .Field("winMenuAvailable", &EndSakoo::winMenuAvailable);
    }

  private:
    marbo::Coroutine ReleaseCamera();
    void TakeOverCube(marbo::GameObject& cube);
};

}  // namespace marbo::game
