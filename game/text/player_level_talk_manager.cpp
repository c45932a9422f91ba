/*
 * Drives one bubble from two sources, a repeated check of the move count and JustTalk. Each has
 * its own flag, lowered after its talk, so neither uses up the other's turn.
 */
#include "game/text/player_level_talk_manager.h"

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/text/localization.h"
#include "game/level/level_states.h"

namespace marbo::game {

MARBO_DEFINE_TYPE(PlayerLevelTalkManager)

void PlayerLevelTalkManager::Start() {
    if (GameObject* canvas = talkCanvas.Get())
        textAnimation = Handle<Animator>(canvas->GetComponent<Animator>());
    if (isAvailable) StartCoroutine(MoveChecks());
    // Read once, so a language change later in the level does not affect the move talk.
    isEnglish = Localization::CurrentLanguage() == "EN";
}

Coroutine PlayerLevelTalkManager::MoveChecks() {
    // The loop goes on after the talk, but CheckMoves then returns at once because `isAvailable`
    // is false.
    for (;;) {
        co_await WaitForSeconds{kMoveCheckEvery};
        CheckMoves();
    }
}

void PlayerLevelTalkManager::CheckMoves() {
    if (!isAvailable || !isEnglish || !LevelStates::Instance) return;
    // A count past the threshold also passes: with `showTalkXMove` 5, going from 4 to 7 between
    // two checks still starts the talk.
    if (LevelStates::Instance->NumberOfPlayerMoves() < showTalkXMove) return;
    ShowBubble();
    isAvailable = false;
    if (PlayerEffect* effect = playerEffect.Get()) effect->Talk();
    StartCoroutine(CloseBubble());
}

void PlayerLevelTalkManager::JustTalk() {
    if (!availableColider) return;
    ShowBubble();
    StartCoroutine(CloseBubble());
    if (PlayerEffect* effect = playerEffect.Get()) effect->Talk();
    availableColider = false;
}

void PlayerLevelTalkManager::ShowBubble() {
    if (GameObject* canvas = talkCanvas.Get()) canvas->SetActive(true);
}

Coroutine PlayerLevelTalkManager::CloseBubble() {
    co_await WaitForSeconds{static_cast<float>(DisableTalkXTime)};
    if (Animator* animator = textAnimation.Get()) animator->SetEnabled(true);
}

}  // namespace marbo::game
