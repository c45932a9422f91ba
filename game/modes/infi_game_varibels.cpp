/*
 * Publishes the scene's shared run state through a static pointer and keeps the score text in step
 * with the stored score.
 */
#include "game/modes/infi_game_varibels.h"

#include <string>

#include "engine/text/shown_number.h"

namespace marbo::game {

MARBO_DEFINE_TYPE(InfiGameVaribels)

InfiGameVaribels* InfiGameVaribels::Instance = nullptr;

void InfiGameVaribels::Awake() {
    Instance = this;
}

void InfiGameVaribels::OnDestroy() {
    // A newer instance may already hold the pointer, so only its current holder clears it.
    if (Instance == this) Instance = nullptr;
}

void InfiGameVaribels::SetRecord(int value) {
    record = value;
    if (Text* text = recordText.Get()) text->text = ShownNumber(value);
}

}  // namespace marbo::game
