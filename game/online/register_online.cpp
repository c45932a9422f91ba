/*
 * Collects in one call the registration of two generators and eight component types for the online
 * pages.
 */
#include "game/register_types.h"

#include "engine/core/registry.h"
#include "game/online/cup_attention_manager.h"
#include "game/online/display_highscores1.h"
#include "game/online/digit_generator.h"
#include "game/online/display_highscores2.h"
#include "game/online/gift_manager.h"
#include "game/online/highscore1.h"
#include "game/online/highscore2.h"
#include "game/online/numbers3d.h"
#include "game/online/ranking_board_generator.h"
#include "game/online/save_player_name.h"

namespace marbo::game {

void RegisterOnlineTypes() {
    // A generator is not a component: "RankingBoard" is registered with Content, and the object it
    // expands to must carry a component whose type name starts with "DisplayHighscores", such as
    // those registered below.
    RegisterRankingBoardGenerator();
    RegisterDigitGenerator();
    TypeRegistry::RegisterComponent<Highscore1>();
    TypeRegistry::RegisterComponent<Highscore2>();
    TypeRegistry::RegisterComponent<DisplayHighscores1>();
    TypeRegistry::RegisterComponent<DisplayHighscores2>();
    TypeRegistry::RegisterComponent<SavePlayerName>();
    TypeRegistry::RegisterComponent<GiftManager>();
    TypeRegistry::RegisterComponent<Numbers3D>();
    TypeRegistry::RegisterComponent<CupAttentionManager>();
}

}  // namespace marbo::game
