#pragma once
#include <string>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/handle.h"
#include "engine/core/type_builder.h"
#include "engine/time/coroutine.h"
#include "engine/ui/text.h"

namespace marbo::game {

/// The rate-the-game panel: opens the store's page for the game through the Android bridge and, once per
/// install, grants 25 diamonds a few seconds later. Messages are English when the saved language is "EN",
/// Persian otherwise.
class CafeIntent : public marbo::Component {
    MARBO_COMPONENT(CafeIntent)
  public:
    /// The panel's message line.
    marbo::Handle<marbo::Text> rewardText;
    /// The rate button; hidden once the reward is granted.
    marbo::Handle<marbo::GameObject> button;
    /// Messages in English (true) or Persian; set at scene start.
    bool isEnglish = false;
    /// The store's details-page link; the package name is appended.
    std::string storeLinkPrefix = "bazaar://details?id=";

    /// Opens the store page and schedules the one-time reward; without a network shows a message instead.
    void Like(std::string PackageName);
    /// Opens the store page only.
    void LikeNoReward(std::string PackageName);
    /// Runs the reward sequence with no checks.
    void GiveReward();

    void Start() override;

    static void Describe(marbo::TypeBuilder<CafeIntent>& t) {
        t.Field("rewardText", &CafeIntent::rewardText)
            .Field("button", &CafeIntent::button)
            .Field("isEnglish", &CafeIntent::isEnglish)
            .Field("storeLinkPrefix", &CafeIntent::storeLinkPrefix);
        t.Method("Like", &CafeIntent::Like)
            .Method("LikeNoReward", &CafeIntent::LikeNoReward)
            .Method("GiveReward", &CafeIntent::GiveReward);
    }

  private:
    void OpenStorePage(const std::string& packageName);
    void SetMessage(const char* textId);
    marbo::Coroutine Reward();
    marbo::Coroutine NoConnection();
};

}  // namespace marbo::game
