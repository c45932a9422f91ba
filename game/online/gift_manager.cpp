/*
 * Decides, when the prize page opens, whether the prize can be claimed, and pays it out on
 * request. The stored claim flag is checked before the ranks, so an earlier claim outweighs a
 * current top-ten place. GetGift sets that flag for the next opening of the page.
 */
#include "game/online/gift_manager.h"

#include "engine/anim/animator.h"
#include "engine/store/player_prefs.h"
#include "engine/text/localization.h"
#include "game/save/resource_manager.h"
#include "game/save/save_keys.h"

namespace marbo::game {

MARBO_DEFINE_TYPE(GiftManager)

namespace {
constexpr int kPrizeDiamonds = 100;
constexpr int kPrizeRanks = 10;
}  // namespace

void GiftManager::Say(const char* textId) {
    if (Text* t = text.Get()) t->text = Localization::GetText(textId);
}

void GiftManager::ShowButton(bool on) {
    if (GameObject* b = buttonGetGift.Get()) b->SetActive(on);
}

void GiftManager::GoToGiftMenu(bool goIn) {
    isEnglish = PlayerPrefs::GetString(SaveKeys::kLanguage.key) == "EN";
    GameObject* page = giftPage.Get();
    if (!goIn) {
        if (page) page->SetActive(false);
        return;
    }
    if (page) {
        page->SetActive(true);
        if (Animator* a = page->GetComponent<Animator>()) a->SetEnabled(true);
    }
    if (SaveKeys::kIsGetGift.Get() == 1) {
        ShowButton(false);
        Say("GIFT_ALREADY_RECEIVED");
        return;
    }
    const DisplayHighscores1* one = displayHighscores1.Get();
    const DisplayHighscores2* two = displayHighscores2.Get();
    // One board is enough. A rank is 1001 by default, so a display that has not yet worked out a
    // rank does not qualify.
    if ((one && one->myRank <= kPrizeRanks) || (two && two->myRank <= kPrizeRanks)) {
        Say("GIFT_READY");
        ShowButton(true);
        return;
    }
    Say("GIFT_TOP_TEN");
    ShowButton(false);
}

void GiftManager::GetGift() {
    ResourceManager* wallet = ResourceManager::Instance;
    if (wallet) wallet->AddDiamond(kPrizeDiamonds);
    if (giftCube) {
        // Asked before Open, since the answer picks the prize: with a price of 250, an owned skin
        // brings 100 + 250 diamonds.
        if (giftCube->IsOpen()) {
            if (wallet) wallet->AddDiamond(giftCube->price);
        } else {
            giftCube->Open();
        }
    }
    SaveKeys::kIsGetGift.Set(1);
    Say("GIFT_DELIVERED");
}

}  // namespace marbo::game
