#pragma once
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/handle.h"
#include "engine/core/type_builder.h"
#include "engine/ui/text.h"
#include "game/skins/cube.h"
#include "game/online/display_highscores1.h"
#include "game/online/display_highscores2.h"

namespace marbo::game {

/// The prize page: a player in the top ten of either board claims 100 diamonds and a gift skin, once.
/// Messages are English when the stored language is "EN", Persian otherwise.
class GiftManager : public marbo::Component {
    MARBO_COMPONENT(GiftManager)
  public:
    marbo::Handle<marbo::GameObject> giftPage;
    marbo::Handle<DisplayHighscores1> displayHighscores1;
    marbo::Handle<DisplayHighscores2> displayHighscores2;
    /// The claim button, bound to GetGift.
    marbo::Handle<marbo::GameObject> buttonGetGift;
    marbo::Handle<marbo::Text> text;
    /// The skin given as prize; its price is paid instead when the player owns it already.
    const Cube* giftCube = nullptr;
    bool isEnglish = false;

    void GoToGiftMenu(bool goIn);
    void GetGift();

    static void Describe(marbo::TypeBuilder<GiftManager>& t) {
        t.Field("giftPage", &GiftManager::giftPage)
            .Field("displayHighscores1", &GiftManager::displayHighscores1)
            .Field("displayHighscores2", &GiftManager::displayHighscores2)
            .Field("buttonGetGift", &GiftManager::buttonGetGift)
            .Field("text", &GiftManager::text)
            .Field("giftCube", &GiftManager::giftCube);
        t.Method("GoToGiftMenu", &GiftManager::GoToGiftMenu).Method("GetGift", &GiftManager::GetGift);
    }

  private:
    void Say(const char* textId);
    void ShowButton(bool on);
};

}  // namespace marbo::game
