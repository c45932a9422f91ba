/*
 * Keeps one shared finder pointer, so core code can reach the cube's event without including cube
 * headers.
 */
#include "game/core/jump_events.h"

namespace marbo::game {
namespace {

PlayerJumpEventFinder& Finder() {
    static PlayerJumpEventFinder finder = nullptr;
    return finder;
}

}  // namespace

void SetPlayerJumpEventFinder(PlayerJumpEventFinder finder) {
    Finder() = finder;
}

marbo::Event* FindPlayerJumpEvent() {
    return Finder() ? Finder()() : nullptr;
}

}  // namespace marbo::game
