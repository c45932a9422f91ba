/*
 * Plays the finish of a level from one trigger entry. The entry marks the win, takes the cube out
 * of play and starts two independent coroutines, one for the lift and the ending, the other for
 * the camera. The first only raises `GoUp`; the movement itself happens in the physics step, which
 * clears the flag again when the lift time is used up.
 */
#include "game/mechanics/end_sakoo.h"

#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/trail_renderer.h"
#include "engine/time/time.h"
#include "game/cube/camera_follow.h"
#include "game/level/level_manager.h"
#include "game/level/level_states.h"
#include "game/hud/player_control.h"
#include "game/cube/player_effect.h"
#include "game/mechanics/background_music.h"

namespace marbo::game {

MARBO_DEFINE_TYPE(EndSakoo)

namespace {

// Prefers the follower on the tagged camera; if that camera is missing or carries none, any
// follower in the scene will do.
CameraFollow* MainCameraFollow() {
    if (GameObject* camera = GameObject::FindWithTag("MainCamera"))
        if (CameraFollow* follow = camera->GetComponent<CameraFollow>()) return follow;
    return GameObject::FindObjectOfType<CameraFollow>();
}

}  // namespace

void EndSakoo::Start() {
    player = GameObject::Find("Player");
    PlayerPos = player;
}

void EndSakoo::OnTriggerEnter(GameObject& other) {
    if (other.name != "Player") return;
    // Set before any of the delays, so code that reads the state sees the win from the touch on.
    if (LevelStates::Instance) LevelStates::Instance->state = LevelStates::State::Win;
    GameObject* cube = player.Get();
    if (!cube) {
        // A cube made after the scene started is the one that entered.
        player = &other;
        PlayerPos = &other;
        cube = &other;
    }
    TakeOverCube(*cube);
    if (GameObject* celebration = god.Get()) celebration->SetActive(true);
    if (BackgroundMusic* music = GameObject::FindObjectOfType<BackgroundMusic>())
        music->LowVolumeForSecend(kMusicLowSeconds);
    else
        Log::Warning("EndSakoo: the scene has no BackgroundMusic to lower");
    StartCoroutine(Wait());
    StartCoroutine(ReleaseCamera());
}

void EndSakoo::TakeOverCube(GameObject& cube) {
    if (PlayerControl* control = cube.GetComponent<PlayerControl>()) control->SetEnabled(false);
    if (PlayerEffect* effect = cube.GetComponent<PlayerEffect>()) effect->SetEnabled(false);
    if (TrailRenderer* trail = cube.GetComponentInChildren<TrailRenderer>()) trail->SetEnabled(false);
    if (AudioSource* voice = cube.GetComponentInChildren<AudioSource>()) voice->SetEnabled(false);
    // With gravity off, the cube is not pulled down while it waits for the lift or while the lift
    // moves its transform.
    if (Rigidbody* body = cube.GetComponent<Rigidbody>()) body->useGravity = false;
}

Coroutine EndSakoo::Wait() {
    co_await WaitForSeconds{kLiftDelay};
    // The lift outlasts the win call: it needs until about 8.5 s after the touch, while the win
    // comes at 4.8 s and the menu load at 7.8 s.
    GoUp = true;
    co_await WaitForSeconds{kWinDelay};
    if (winMenuAvailable) {
        if (LevelManager::Instance) LevelManager::Instance->WinLevel();
        co_return;
    }
    co_await WaitForSeconds{kMenuDelay};
    SceneManager::LoadScene("start");
}

Coroutine EndSakoo::ReleaseCamera() {
    co_await WaitForSeconds{kCameraReleaseDelay};
    // The follower is looked up only after the wait, so the camera in use at that moment is the
    // one released.
    if (CameraFollow* follow = MainCameraFollow()) follow->on = false;
}

void EndSakoo::FixedUpdate() {
    if (!GoUp) return;
    const float step = Time::fixedDeltaTime();
    timer += step;
    if (GameObject* cube = PlayerPos.Get()) {
        Transform& t = cube->transform();
        // Scaling by the step keeps the speed independent of the physics rate: a step of 0.02 s
        // lifts the cube 0.02 units and turns it 0.2°, about 6 units and 60° over the whole lift.
        t.SetPosition(t.position() + Vec3(0, kLiftSpeed * step, 0));
        t.Rotate(Vec3(kTurnSpeed * step, 0, 0));
    }
    if (timer > kLiftTime) GoUp = false;
}

}  // namespace marbo::game
