/*
 * Draws the close button and, once pressed, reports the closing before removing its object.
 */
#include "game/ads/interstitial_ad_proxy.h"

#include "engine/core/game_object.h"
#include "engine/ui/gui.h"
#include "game/ads/ad_proxy_layout.h"

namespace marbo::game {

MARBO_DEFINE_TYPE(InterstitialAdProxy)

void InterstitialAdProxy::OnGUI() {
    // Destruction is deferred, so another GUI pass may follow the press; the pending check stops
    // `onClosed` running twice.
    if (gameObject().destroyPending() || !GUI::Button(AdProxyButtonRect(4), "Close")) return;
    if (onClosed) onClosed();
    GameObject::Destroy(&gameObject());
}

}  // namespace marbo::game
