#pragma once
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/type_builder.h"
#include "game/text/player_level_talk_manager.h"

namespace marbo::game {

/// A trigger volume that makes the cube talk when the body named "Player" enters it.
class ColiderObjectForTalk : public marbo::Component {
    MARBO_COMPONENT(ColiderObjectForTalk)
  public:
    marbo::Handle<PlayerLevelTalkManager> talkManager;

    void OnTriggerEnter(marbo::GameObject& other) override;

    static void Describe(marbo::TypeBuilder<ColiderObjectForTalk>& t) {
        t.Field("talkManager", &ColiderObjectForTalk::talkManager);
    }
};

}  // namespace marbo::game
