#pragma once
#include <memory>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/clip_field_codec.h"
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/core/type_builder.h"
#include "game/cube/player_effect.h"
#include "game/cube/player_jump_dotween.h"
#include "game/hud/player_control.h"
#include "game/mechanics/player_colid_check_level1.h"

namespace marbo::game {

/// The guide of the first level, on its help panel. It pages through `textPages` on taps, teaches the
/// first swipe (up and to the right) with the animated hand, hands the cube's control over and takes it
/// back, and brings up a page each time the cube lands on one of its five sensor tiles. The cube talks
/// whenever a page comes up. On the last sensor it turns the finish into a return to the main menu.
///
/// Pages: 0 and 1 on taps at the start; 2 six seconds after page 1 (left by the taught swipe, which also
/// makes the first hop); 3 on `twoWay`; 4 three seconds after `kharCheck`; 5 on `AlmasStation` (page 4 or
/// not); 6 on `EndStaion`. Every wait runs in game time.
class helpLvl1 : public marbo::Component {
    MARBO_COMPONENT(helpLvl1)
  public:
    /// Seconds after an accepted tap during which taps are ignored.
    static constexpr float kTapCooldown = 0.7f;
    /// Seconds from leaving page 1 until page 2, and until the taught swipe is watched.
    static constexpr float kSecondPageDelay = 6.f;
    static constexpr float kSwipeWatchDelay = 7.f;
    /// Pixels the taught swipe must cover to the right and upwards.
    static constexpr float kSwipeMinX = 6.f;
    static constexpr float kSwipeMinY = 3.5f;

    std::vector<marbo::Handle<marbo::GameObject>> textPages;
    marbo::Handle<marbo::Animator> TextAnimator;
    marbo::Handle<marbo::Animator> cubesAnimator;
    marbo::Handle<marbo::Animator> EndAnimator;
    marbo::Handle<marbo::GameObject> kharcube;
    marbo::Handle<PlayerControl> playerControl;
    marbo::Handle<marbo::game::PlayerEffect> PlayerEffect;
    marbo::Handle<playerColidCheckLevel1> twoWay;
    marbo::Handle<playerColidCheckLevel1> AlmasStation;
    marbo::Handle<playerColidCheckLevel1> EndAnimStation;
    marbo::Handle<playerColidCheckLevel1> kharCheck;
    marbo::Handle<playerColidCheckLevel1> EndStaion;
    marbo::Handle<marbo::GameObject> handAnimated;
    marbo::Handle<marbo::GameObject> panel;
    marbo::Handle<PlayerJumpDotween> PlayerJump;
    marbo::Handle<marbo::GameObject> blockerPanel;
    marbo::Handle<marbo::AudioSource> audioSource;
    std::shared_ptr<const marbo::AudioClip> DeadSound;

    Vec2 startTouchPoint{0, 0};
    bool canTap = false;
    marbo::Handle<marbo::Animator> thisAnimator;
    int thisPage = 0;
    bool checkPlayerMove = false;

    /// The tap on the panel; also called when the taught swipe is made.
    void readIt();

    void Start() override;
    void Update() override;

    static void Describe(marbo::TypeBuilder<helpLvl1>& t);

  private:
    marbo::Coroutine Talk();
    void ShowPanel(bool on);
    marbo::Coroutine NextPage();
    marbo::Coroutine HelpAfter(float seconds);
    marbo::Coroutine TapCooldown();
    marbo::Coroutine TextPulse();
    marbo::Coroutine SwipeWatch();
    void SetControl(bool on);
    static void Show(const marbo::Handle<marbo::GameObject>& object, bool on);
    /// True once when the sensor has something on top; clears its flag.
    static bool Landed(const marbo::Handle<playerColidCheckLevel1>& sensor);
    void WatchSwipe();
};

}  // namespace marbo::game
