#pragma once
#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/handle.h"
#include "engine/core/type_builder.h"

namespace marbo {
class GameObject;
}

namespace marbo::game {

/// A reward-video offer on a panel: while the panel is open, `offerButton` is shown only when the ad center
/// has a reward video ready (it asks for one when the panel opens). Watching it to the reward fires
/// `onRewarded` once; closing it early, an ad that fails to show, or no ad at all costs the player nothing:
/// the panel's other buttons stay, and a new video is asked for. Never offered in the guided first level.
class RewardVideoOffer : public marbo::Component {
    MARBO_COMPONENT(RewardVideoOffer)
  public:
    /// The button that starts the video; a child of this object, hidden while there is nothing to offer.
    marbo::Handle<marbo::GameObject> offerButton;
    /// Diamonds paid into the wallet (the live one, whichever scene made it) for a watched video.
    int rewardDiamonds = 0;
    /// Any further reward, wired in the scene.
    marbo::Event onRewarded;

    /// The offer button's action: shows the ready video.
    void Watch();

    void OnEnable() override;
    void Update() override;

    static void Describe(marbo::TypeBuilder<RewardVideoOffer>& t) {
        t.Field("offerButton", &RewardVideoOffer::offerButton)
            .Field("rewardDiamonds", &RewardVideoOffer::rewardDiamonds)
            .Field("onRewarded", &RewardVideoOffer::onRewarded);
        t.Method("Watch", &RewardVideoOffer::Watch);
    }

  private:
    /// Shows the button when a video is ready; otherwise hides it and asks for one.
    void Refresh();
    void SetOffered(bool offered);
    void Grant();
    void OnVideoClosed();

    bool m_waitingForLoad = false;
    bool m_showing = false;
    bool m_rewarded = false;
};

/// Whether ads may be offered or shown in the active scene: never in the guided first level.
bool AdsAllowedInActiveScene();

}  // namespace marbo::game
