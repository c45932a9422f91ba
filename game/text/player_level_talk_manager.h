#pragma once
#include "engine/anim/animator.h"
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/type_builder.h"
#include "game/cube/player_effect.h"

namespace marbo::game {

/// The cube's speech bubble in a level. Two talks, each at most once per scene load: after the player has
/// made `showTalkXMove` moves (checked every 2 s, English only), and when the cube enters a talk trigger
/// (`JustTalk`, any language). Each shows `talkCanvas`, makes the cube wobble and, `DisableTalkXTime`
/// seconds later, switches the bubble's animator on, which takes the bubble away.
class PlayerLevelTalkManager : public marbo::Component {
    MARBO_COMPONENT(PlayerLevelTalkManager)
  public:
    static constexpr float kMoveCheckEvery = 2.f;

    bool isAvailable = false;
    int showTalkXMove = 0;
    int DisableTalkXTime = 3;
    marbo::Handle<marbo::GameObject> talkCanvas;
    marbo::Handle<PlayerEffect> playerEffect;
    marbo::Handle<marbo::Animator> textAnimation;
    bool isEnglish = false;
    bool availableColider = true;

    /// Shows the bubble once: the trigger talk.
    void JustTalk();

    void Start() override;

    static void Describe(marbo::TypeBuilder<PlayerLevelTalkManager>& t) {
        t.Field("isAvailable", &PlayerLevelTalkManager::isAvailable)
            .Field("showTalkXMove", &PlayerLevelTalkManager::showTalkXMove)
            .Field("DisableTalkXTime", &PlayerLevelTalkManager::DisableTalkXTime)
            .Field("talkCanvas", &PlayerLevelTalkManager::talkCanvas)
            .Field("playerEffect", &PlayerLevelTalkManager::playerEffect)
            .Field("availableColider", &PlayerLevelTalkManager::availableColider);
        t.Method("JustTalk", &PlayerLevelTalkManager::JustTalk);
    }

  private:
    marbo::Coroutine MoveChecks();
    void CheckMoves();
    void ShowBubble();
    marbo::Coroutine CloseBubble();
};

}  // namespace marbo::game
