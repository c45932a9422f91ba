/*
 * Sends the player to the game's store page through an Android intent and pays diamonds for it
 * after a delay. A saved flag decides between paying and just thanking, while the delayed messages
 * and the payment run as coroutines, so the button handlers return at once.
 */
#include "game/menus/cafe_intent.h"

#include "engine/platform/android_bridge.h"
#include "engine/platform/application.h"
#include "engine/store/player_prefs.h"
#include "engine/text/localization.h"
#include "game/save/resource_manager.h"
#include "game/save/save_keys.h"

namespace marbo::game {

MARBO_DEFINE_TYPE(CafeIntent)

namespace {
constexpr int kRateReward = 25;
constexpr const char* kStorePackage = "com.farsitel.bazaar";
}  // namespace

void CafeIntent::Start() {
    // Read without a default: an absent key is empty, which counts as not English.
    isEnglish = PlayerPrefs::GetString(std::string(SaveKeys::kLanguage.key)) == "EN";
}

void CafeIntent::SetMessage(const char* textId) {
    // The messages come from the sheets, so every language reads its own words.
    if (Text* text = rewardText.Get()) text->text = Localization::GetText(textId);
}

void CafeIntent::Like(std::string PackageName) {
    // Checked before the flag is touched, so an attempt without a network does not use up the
    // reward.
    if (Application::internetReachability() == NetworkReachability::NotReachable) {
        StartCoroutine(NoConnection());
        return;
    }
    OpenStorePage(PackageName);
    if (SaveKeys::kIsRateGame.Get() == 1) {
        SetMessage("RATE_THANKS_ALREADY_PAID");
        return;
    }
    // Set before the four-second wait in the reward sequence, so a second press during the wait
    // finds 1 and does not schedule another payment.
    SaveKeys::kIsRateGame.Set(1);
    StartCoroutine(Reward());
}

void CafeIntent::LikeNoReward(std::string PackageName) {
    OpenStorePage(PackageName);
}

// Neither reads nor sets the rated flag, so each call pays again.
void CafeIntent::GiveReward() {
    StartCoroutine(Reward());
}

Coroutine CafeIntent::NoConnection() {
    SetMessage("RATE_NO_CONNECTION");
    co_await WaitForSeconds{2.f};
    SetMessage("RATE_PLEASE");
}

Coroutine CafeIntent::Reward() {
    co_await WaitForSeconds{4.f};
    if (ResourceManager::Instance) ResourceManager::Instance->AddDiamond(kRateReward);
    SetMessage("RATE_THANKS_PAID");
    if (GameObject* b = button.Get()) b->SetActive(false);
}

void CafeIntent::OpenStorePage(const std::string& packageName) {
    std::shared_ptr<AndroidJavaObject> intent = AndroidBridge::NewObject("android.content.Intent");
    intent->Call("setAction", {AndroidBridge::GetStaticString("android.content.Intent", "ACTION_EDIT")});
    intent->Call("setData", {AndroidBridge::CallStaticObject("android.net.Uri", "parse",
                                                             storeLinkPrefix + packageName)});
    // Restricts the intent to the store's own app, so no other app that accepts such links is
    // offered.
    intent->Call("setPackage", {std::string(kStorePackage)});
    AndroidBridge::CurrentActivity()->Call("startActivity", {intent});
}

}  // namespace marbo::game
