#include "game/menus/cafe_intent.h"

#include "engine/platform/android_bridge.h"
#include "engine/platform/application.h"
#include "engine/store/player_prefs.h"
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

void CafeIntent::SetMessage(const char* english, const char* persian) {
    if (Text* text = rewardText.Get()) text->text = isEnglish ? english : persian;
}

void CafeIntent::Like(std::string PackageName) {
    if (Application::internetReachability() == NetworkReachability::NotReachable) {
        StartCoroutine(NoConnection());
        return;
    }
    OpenStorePage(PackageName);
    if (SaveKeys::kIsRateGame.Get() == 1) {
        SetMessage("Thanks for Your Support", "ممنون از حمایتتون ،الماس هدیه قبلا واریز شده");
        return;
    }
    SaveKeys::kIsRateGame.Set(1);
    StartCoroutine(Reward());
}

void CafeIntent::LikeNoReward(std::string PackageName) {
    OpenStorePage(PackageName);
}

void CafeIntent::GiveReward() {
    StartCoroutine(Reward());
}

Coroutine CafeIntent::NoConnection() {
    SetMessage("NO connection!", "!اینترنت وصل نیست!");
    co_await WaitForSeconds{2.f};
    SetMessage("Please rate our Game To support us.", "لطفا برای حمایت ، به ما نظر بده و الماس جایزه بگیر");
}

Coroutine CafeIntent::Reward() {
    co_await WaitForSeconds{4.f};
    if (ResourceManager::Instance) ResourceManager::Instance->AddDiamond(kRateReward);
    SetMessage("Thanks for Your Support", "ممنون از حمایتتون،الماس هدیه واریز شد");
    if (GameObject* b = button.Get()) b->SetActive(false);
}

void CafeIntent::OpenStorePage(const std::string& packageName) {
    std::shared_ptr<AndroidJavaObject> intent = AndroidBridge::NewObject("android.content.Intent");
    intent->Call("setAction", {AndroidBridge::GetStaticString("android.content.Intent", "ACTION_EDIT")});
    intent->Call("setData", {AndroidBridge::CallStaticObject("android.net.Uri", "parse",
                                                             storeLinkPrefix + packageName)});
    intent->Call("setPackage", {std::string(kStorePackage)});
    AndroidBridge::CurrentActivity()->Call("startActivity", {intent});
}

}  // namespace marbo::game
