/*
 * Hides a marker at scene start once a stored flag is 1; setting the flag does not itself hide a
 * marker already showing.
 */
#include "game/online/cup_attention_manager.h"

#include "game/save/save_keys.h"

namespace marbo::game {

MARBO_DEFINE_TYPE(CupAttentionManager)

void CupAttentionManager::Start() {
    if (SaveKeys::kAttentionUsed.Get() == 1) TurnOffAndOnAttention(false);
}

void CupAttentionManager::TurnOffAndOnAttention(bool on) {
    if (GameObject* a = attention.Get()) a->SetActive(on);
}

void CupAttentionManager::ArcedeUsed() {
    SaveKeys::kAttentionUsed.Set(1);
}

}  // namespace marbo::game
