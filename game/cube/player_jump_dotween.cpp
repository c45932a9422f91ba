#include "game/cube/player_jump_dotween.h"

#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/physics/physics.h"
#include "engine/tween/tweens.h"
#include "game/board/platforms.h"
#include "game/cube/player_effect.h"

namespace marbo::game {

MARBO_DEFINE_TYPE(PlayerJumpDotween)

namespace {

constexpr float kProbeRadius = 0.01f;
// A landing point this much higher than the cube (or more) is a wall.
constexpr float kWallHeight = 0.8f;
// A landing point within this of the cube's height less kReachBias can be hopped to.
constexpr float kReach = 0.7f;
constexpr float kReachBias = 0.085f;
// Heights compare with this much slack: the cube's resting height carries float error (it rests a few
// millionths under its ideal place), and the reach limits are meant to include their ends.
constexpr float kHeightSlack = 1e-4f;

constexpr float kHopPower = 0.5f;
constexpr float kHopDuration = 0.4f;
constexpr float kBumpPower = 0.3f;
constexpr float kBumpDuration = 0.3f;
constexpr float kBumpReturnDelay = 0.2f;

GameObject* FindProbe(Transform* checkers, const char* name) {
    Transform* probe = checkers ? checkers->Find(name) : nullptr;
    return probe ? &probe->gameObject() : nullptr;
}

}  // namespace

Vec3 PlayerJumpDotween::BumpOffset(Diraction diraction) {
    switch (diraction) {
        case Diraction::RightForward:
            return {-0.4f, 0.4f, 0.f};
        case Diraction::LeftForward:
            return {0.f, 0.4f, -0.4f};
        case Diraction::RightBack:
            return {0.f, 0.4f, 0.4f};
        case Diraction::LeftBack:
            return {0.4f, 0.4f, 0.f};
    }
    return {0, 0, 0};
}

const char* PlayerJumpDotween::ProbeName(Diraction diraction) {
    switch (diraction) {
        case Diraction::RightForward:
            return "RightForwardChecker";
        case Diraction::LeftForward:
            return "LeftForwardChecker";
        case Diraction::RightBack:
            return "RightBackChecker";
        case Diraction::LeftBack:
            return "LeftBackChecker";
    }
    return "";
}

Event* PlayerJumpDotween::FindPlayerOnJump() {
    PlayerJumpDotween* jump = nullptr;
    if (GameObject* player = GameObject::Find("Player")) jump = player->GetComponent<PlayerJumpDotween>();
    if (!jump) jump = GameObject::FindObjectOfType<PlayerJumpDotween>();
    return jump ? &jump->onJump : nullptr;
}

void PlayerJumpDotween::Start() {
    Transform* checkers = transform().Find("MoveCheckers");
    rightForwardCheckTransform = FindProbe(checkers, "RightForwardChecker");
    leftForwardCheckTransform = FindProbe(checkers, "LeftForwardChecker");
    rightBackCheckTransform = FindProbe(checkers, "RightBackChecker");
    leftBackCheckTransform = FindProbe(checkers, "LeftBackChecker");
    groundCheckerTransform = FindProbe(checkers, "GroundChecker");
    const Vec3 s = transform().localScale;
    overlapBoxSize = Vec3(s.x * 0.5f - 0.1f, 0.01f, s.z * 0.5f - 0.01f);
}

void PlayerJumpDotween::FixedUpdate() {
    if (!IsHopping()) return;
    if (Rigidbody* body = GetComponent<Rigidbody>(); body && !body->isKinematic) {
        body->SetVelocity({0, 0, 0});
        body->SetAngularVelocity({0, 0, 0});
    }
}

bool PlayerJumpDotween::IsHopping() const {
    // The bump tween outlasts the wait before the hop back, so the two handles cover a whole bump.
    return m_hop.IsActive() || m_back.IsActive();
}

GameObject* PlayerJumpDotween::Probe(Diraction diraction) const {
    switch (diraction) {
        case Diraction::RightForward:
            return rightForwardCheckTransform.Get();
        case Diraction::LeftForward:
            return leftForwardCheckTransform.Get();
        case Diraction::RightBack:
            return rightBackCheckTransform.Get();
        case Diraction::LeftBack:
            return leftBackCheckTransform.Get();
    }
    return nullptr;
}

Vec3 PlayerJumpDotween::ProbePosition(const GameObject& probe) const {
    // The probes ride on the cube, whose height the landing squash and the talk wobble scale for a moment.
    // Reading them as if the cube stood at its rest height keeps them inside the neighbouring tiles, so a
    // swipe right after a landing reaches a low tile as it does a moment later.
    const Transform& cube = transform();
    const Vec3 local = cube.InverseTransformPoint(probe.transform().position());
    Vec3 restScale = cube.lossyScale();
    restScale.y = PlayerEffect::kRestScaleY;
    return cube.position() + cube.rotation() * (local * restScale);
}

void PlayerJumpDotween::Jump(Diraction diraction) {
    // Only solid ground counts: a diamond or another trigger under the cube in mid-hop is not a floor.
    GameObject* ground = groundCheckerTransform.Get();
    if (!ground || Physics::OverlapBox(ProbePosition(*ground), overlapBoxSize, Quat(1, 0, 0, 0),
                                       Physics::kAllLayers, QueryTriggerInteraction::Ignore)
                       .empty())
        return;

    GameObject* probe = Probe(diraction);
    if (!probe) return;
    const Vec3 position = transform().position();
    const Vec3 bumpTarget = position + BumpOffset(diraction);

    const std::vector<Collider*> tiles = Physics::OverlapSphere(ProbePosition(*probe), kProbeRadius, whatIsGround,
                                                                QueryTriggerInteraction::Ignore);
    if (tiles.empty()) return;
    Collider* tile = tiles.front();
    const Transform& tileTransform = tile->transform();
    // The landing point uses the cube's current height scale: while the landing squash runs, the cube's
    // centre sits lower by half the lost height, and the landing point drops by the same amount, so the
    // height difference is the one of the cube at rest.
    const Vec3 landing = tileTransform.position() +
                         Vec3(0, (tileTransform.localScale.y + transform().localScale.y) * 0.5f, 0);
    const float rise = landing.y - position.y;

    const Platforms* platform = tile->gameObject().GetComponent<Platforms>();
    if (rise >= kWallHeight - kHeightSlack || (platform && platform->colideOnTop)) {
        JumpToWall(bumpTarget, position);
        return;
    }
    // Anything on the ground layers without the tile component is no landing place.
    if (!platform) return;
    if (std::abs(landing.y - (position.y - kReachBias)) <= kReach + kHeightSlack) JumpToTarget(landing);
}

void PlayerJumpDotween::JumpToTarget(Vec3 target) {
    m_hop = Tweens::DoJump(transform(), target, kHopPower, 1, kHopDuration)
                .SetSnapping(false)
                .SetEase(Ease::Linear);
    onJump.Invoke();
}

void PlayerJumpDotween::JumpToWall(Vec3 target, Vec3 current) {
    m_hop = Tweens::DoJump(transform(), target, kBumpPower, 1, kBumpDuration)
                .SetSnapping(false)
                .SetEase(Ease::Linear);
    StartCoroutine(JumpBack(current));
}

Coroutine PlayerJumpDotween::JumpBack(Vec3 current) {
    co_await WaitForSeconds{kBumpReturnDelay};
    // Made later than the bump, this tween decides the cube's position for the bump's last moments.
    m_back = Tweens::DoJump(transform(), current, kBumpPower, 1, kBumpDuration)
                 .SetSnapping(false)
                 .SetEase(Ease::Linear);
}

}  // namespace marbo::game
