/*
 * Drives the cube of an endless run from the start panel to the lost panel. m_stopMove gates the
 * glide: Start sets it, the first click or touch in Update clears it, and LoseRun sets it again.
 * While it is clear, Update moves the cube at the shared speed along the heading held in right,
 * and gravity turns a missing tile into a fall below kLoseHeight, which calls LoseRun. Gravity is
 * world state, so Start saves the old value and OnDestroy puts it back.
 */
#include "game/modes/infi_player.h"

#include <string>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/input/input.h"
#include "engine/physics/physics.h"
#include "engine/render/light.h"
#include "engine/text/shown_number.h"
#include "engine/time/time.h"
#include "game/level/level_states.h"
#include "game/modes/infi_game_varibels.h"
#include "game/save/save_keys.h"

namespace marbo::game {

MARBO_DEFINE_TYPE(infiPlayer)

void infiPlayer::Start() {
    m_stopMove = true;
    right = false;
    playerTransform = Handle<GameObject>(&gameObject());
    m_previousGravity = Physics::gravity();
    // Tells OnDestroy that a real value was saved. If Start never ran, restoring would write the
    // member's default over the world's gravity.
    m_gravitySet = true;
    Physics::SetGravity(Vec3(0, -static_cast<float>(grav), 0));
    if (GameObject* burst = GameObject::Find("Fireball_big_blue_Lose")) {
        if (ParticleSystem* particles = burst->GetComponent<ParticleSystem>()) {
            loseParticel = Handle<ParticleSystem>(particles);
            // Held back so that the burst waits for LoseRun to play it.
            particles->Pause();
        }
    }
    if (GameObject* music = GameObject::Find("Music_Backround"))
        musicBackround = Handle<AudioSource>(music->GetComponent<AudioSource>());
}

void infiPlayer::OnDestroy() {
    // Gravity belongs to the whole physics world and outlives the scene: the boards after this run fall
    // as they always do.
    if (m_gravitySet) Physics::SetGravity(m_previousGravity);
}

void infiPlayer::SetStopMove(bool value) {
    m_stopMove = value;
    if (AudioSource* music = musicBackround.Get()) music->SetEnabled(true);
}

bool infiPlayer::PointerBeganThisFrame() {
    if (Input::GetMouseButtonDown(0)) return true;
    for (int i = 0; i < Input::touchCount(); ++i)
        if (Input::GetTouch(i).phase == TouchPhase::Began) return true;
    return false;
}

// The Tap action counts for turning only; starting the glide asks PointerBeganThisFrame alone.
bool infiPlayer::TapThisFrame() {
    return Input::GetActionDown(InputAction::Tap) || PointerBeganThisFrame();
}

void infiPlayer::SpawnHale(const Handle<GameObject>& hale) {
    const GameObject* original = hale.Get();
    if (!original) return;
    // Made under the cube so it starts where the cube is, then left behind where it was made.
    GameObject* flash = GameObject::Instantiate(*original, &transform());
    flash->SetActive(true);
    flash->transform().SetParent(nullptr, true);
    GameObject::Destroy(flash, kHaleLifetime);
}

void infiPlayer::Update() {
    if (TapThisFrame()) {
        // The flash belongs to the heading being left: a tap while gliding along −x spawns
        // rightHale and then turns the cube to −z.
        if (right) {
            SpawnHale(rightHale);
            right = false;
        } else {
            SpawnHale(leftHale);
            right = true;
        }
    }

    // The tap that starts the run has already turned the heading above, so if it is the first tap,
    // right goes from false to true and the glide begins along −x. Movement itself starts on the
    // next frame, because this frame takes the other branch.
    if (!m_stopMove) {
        const float speed = InfiGameVaribels::Instance ? InfiGameVaribels::Instance->speed : 0.f;
        const Vec3 heading = right ? Vec3(-1, 0, 0) : Vec3(0, 0, -1);
        transform().SetPosition(transform().position() + heading * (speed * Time::deltaTime()));
    } else if (PointerBeganThisFrame() && LevelStates::Instance &&
               LevelStates::Instance->state != LevelStates::State::Lose) {
        // Reached only while the state is not Lose, so a tap on the lost panel does not set the
        // cube gliding again.
        SetStopMove(false);
        if (GameObject* panel = beforStartMenu.Get()) panel->SetActive(false);
    }

    if (transform().position().y < kLoseHeight) LoseRun();
}

void infiPlayer::LoseRun() {
    if (LevelStates::Instance) LevelStates::Instance->state = LevelStates::State::Lose;
    SetStopMove(true);

    if (GameObject* panel = lostMenu.Get()) panel->SetActive(true);
    if (ParticleSystem* burst = loseParticel.Get()) burst->Play();
    if (Animator* anim = lostMenuAnim.Get()) anim->SetEnabled(true);
    if (GameObject* score = recordText.Get()) score->SetActive(false);

    InfiGameVaribels* vars = InfiGameVaribels::Instance;
    const int diamonds = LevelStates::Instance ? LevelStates::Instance->NumberOfCollectedDiamond() : 0;
    // The panel repeats the score display's own text rather than formatting the number again.
    if (Text* text = thisRecord.Get()) {
        Text* display = vars ? vars->recordText.Get() : nullptr;
        text->text = display ? display->text : "";
    }
    if (Text* text = diamondText.Get()) text->text = ShownNumber(diamonds);
    if (Text* text = diamondTextAdded.Get()) text->text = "+" + ShownNumber(diamonds);

    const IntKey& best = isInfi1 ? SaveKeys::kHighscore1 : SaveKeys::kHighscore2;
    const int record = vars ? vars->record : 0;
    // Written only when beaten, and the panel reads the key back afterwards: a best of 40 and a
    // run of 35 show 40, while a run of 52 stores and shows 52.
    if (best.Get() < record) best.Set(record);
    if (Text* text = highScore.Get()) text->text = ShownNumber(best.Get());

    // Only y stays free, so the cube settles straight down at its resting place without sliding or
    // tipping.
    if (Rigidbody* body = GetComponent<Rigidbody>())
        body->constraints = RigidbodyConstraints::FreezePositionX | RigidbodyConstraints::FreezePositionZ |
                            RigidbodyConstraints::FreezeRotation;
    // This place lies above kLoseHeight, which ends the height check in Update; a cube left below
    // it would run LoseRun again on every frame.
    if (GameObject* rest = lostLoc.Get()) transform().SetPosition(rest->transform().position());
    if (Animator* camera = cam.Get()) camera->SetBool("lost", true);
}

void infiPlayer::InitializeShape() {
    if (!isInfi1) return;
    ParticleSystem* particles = playerParticle.Get();
    if (!particles) return;
    // The first child with a light on or beneath it decides the colour, and later ones are
    // ignored. With no light found, startColor keeps its value.
    for (Transform* child : transform().children()) {
        if (Light* light = child->gameObject().GetComponentInChildren<Light>()) {
            particles->startColor = light->color;
            return;
        }
    }
}

}  // namespace marbo::game
