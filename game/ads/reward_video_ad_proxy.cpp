#include "game/ads/reward_video_ad_proxy.h"

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/ui/gui.h"
#include "game/ads/ad_proxy_layout.h"

namespace marbo::game {

MARBO_DEFINE_TYPE(RewardVideoAdProxy)

void RewardVideoAdProxy::OnGUI() {
    // After a press the object is marked for destruction; a further GUI pass stops here, so one
    // press cannot be followed by a second.
    if (gameObject().destroyPending()) return;
    if (GUI::Button(AdProxyButtonRect(2), "Get Reward")) {
        // A draw of 51 runs onRewarded first, a draw of 50 runs onClosed first.
        const bool rewardFirst = Random::Range(1, 100) > 50;
        const std::function<void()>& first = rewardFirst ? onRewarded : onClosed;
        const std::function<void()>& second = rewardFirst ? onClosed : onRewarded;
        if (first) first();
        if (second) second();
        GameObject::Destroy(&gameObject());
    } else if (GUI::Button(AdProxyButtonRect(6), "No Reward")) {
        if (onClosed) onClosed();
        GameObject::Destroy(&gameObject());
    }
}

}  // namespace marbo::game
