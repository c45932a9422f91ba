/*
 * Squashes the cube on contact, plays a random sound and runs the talking wobble. OnCollisionEnter
 * first asks IsRetouch whether a release noted by OnCollisionExit makes this the same touch. Each
 * squash pairs a scale tween with the ReturnToRest coroutine, and under reduced motion LateUpdate
 * counters the resulting scale on the visible shape.
 */
#include "game/cube/player_effect.h"

#include <algorithm>
#include <array>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/time/time.h"
#include "engine/tween/tweens.h"
#include "game/save/save_keys.h"

namespace marbo::game {

MARBO_DEFINE_TYPE(PlayerEffect)

namespace {

constexpr float kBounceDepth = 0.05f;
constexpr float kBounceDuration = 0.2f;
constexpr float kTalkBounceDuration = 0.15f;
constexpr float kRestDelay = 0.15f;
constexpr float kRestDuration = 0.15f;
// Longer than a wobble and its return together (0.15 + 0.15 s), so each wobble starts from rest.
constexpr float kTalkPause = 0.35f;
constexpr std::array<float, 9> kTalkWobbles{-0.03f, 0.02f,  -0.03f, -0.02f, -0.03f,
                                            -0.02f, -0.03f, -0.03f, -0.02f};

}  // namespace

void PlayerEffect::Start() {
    audioSource = gameObject().GetComponentInChildren<AudioSource>();
    m_reducedMotion = GetFlag(SaveKeys::kReducedMotion.key);
}

void PlayerEffect::LateUpdate() {
    if (!m_reducedMotion) return;
    GameObject* shape = m_shape.Get();
    if (!shape) {
        // Looked up here rather than at the start, so a shape the skin puts in later is found too.
        Transform* found = transform().Find("PlayerShape");
        if (!found) return;
        shape = &found->gameObject();
        m_shape = shape;
        // Read once per shape, before the first correction below; reading it later would take an
        // already corrected scale as the rest value.
        m_shapeRestY = found->localScale.y;
    }
    const float y = transform().localScale.y;
    // Guards the division below.
    if (y <= 0.f) return;
    Vec3 s = shape->transform().localScale;
    // With the cube squashed to 0.15 and a shape rest of 1, the shape gets 0.2 / 0.15 = 1.33, and
    // the product stays 0.2.
    s.y = m_shapeRestY * kRestScaleY / y;
    shape->transform().localScale = s;
}

void PlayerEffect::OnCollisionEnter(const Collision& collision) {
    // Comes before the enabled check, so a matching release is used up even while switched off.
    if (collision.gameObject && IsRetouch(*collision.gameObject)) return;
    // Contacts reach switched-off components too; switched off, the cube stays as it is and silent.
    if (!enabled()) return;
    Bounce();
    AudioSource* source = audioSource.Get();
    if (collisionSounds.empty() || !source) return;
    const int index = Random::Range(0, static_cast<int>(collisionSounds.size()));
    source->SetClip(collisionSounds[static_cast<size_t>(index)]);
    source->Play();
}

void PlayerEffect::OnCollisionExit(const Collision& collision) {
    if (collision.gameObject) m_releases.push_back({collision.gameObject, Time::timeAsDouble()});
}

bool PlayerEffect::IsRetouch(const GameObject& other) {
    const double now = Time::timeAsDouble();
    // Expired entries go first, so they cannot match: after a release at 1.00 s, a contact at 1.08
    // s is a retouch, one at 1.15 s is new.
    std::erase_if(m_releases, [now](const Release& r) { return !r.body || now - r.time > kRetouchWindow; });
    const auto it = std::find_if(m_releases.begin(), m_releases.end(),
                                 [&other](const Release& r) { return r.body.Get() == &other; });
    if (it == m_releases.end()) return false;
    // One release excuses one contact.
    m_releases.erase(it);
    return true;
}

void PlayerEffect::Bounce() {
    Tweens::DoScaleY(transform(), transform().localScale.y - kBounceDepth, kBounceDuration);
    StartCoroutine(ReturnToRest());
}

void PlayerEffect::TalkBounce(float s) {
    Tweens::DoScaleY(transform(), transform().localScale.y + s, kTalkBounceDuration);
    StartCoroutine(ReturnToRest());
}

void PlayerEffect::Talk() {
    StartCoroutine(TalkSequence());
}

Coroutine PlayerEffect::ReturnToRest() {
    // Bounce's squash lasts 0.2 s, so the return begins 0.05 s before it ends. The target is the
    // fixed rest scale, so overlapping squashes leave no lasting drift.
    co_await WaitForSeconds{kRestDelay};
    Tweens::DoScaleY(transform(), kRestScaleY, kRestDuration);
}

Coroutine PlayerEffect::TalkSequence() {
    for (size_t i = 0; i < kTalkWobbles.size(); ++i) {
        TalkBounce(kTalkWobbles[i]);
        if (i + 1 < kTalkWobbles.size()) co_await WaitForSeconds{kTalkPause};
    }
}

}  // namespace marbo::game
