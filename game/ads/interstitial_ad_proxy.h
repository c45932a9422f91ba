#pragma once
#include <functional>

#include "engine/core/component.h"
#include "engine/core/type_builder.h"

namespace marbo::game {

/// A stand-in interstitial: a full-screen "Close" button that calls `onClosed` and removes the screen.
class InterstitialAdProxy : public marbo::Component {
    MARBO_COMPONENT(InterstitialAdProxy)
  public:
    std::function<void()> onClosed;

    void SetButtonsActions(std::function<void()> inputOnClosed) { onClosed = std::move(inputOnClosed); }
    void OnGUI() override;

    static void Describe(marbo::TypeBuilder<InterstitialAdProxy>&) {}
};

}  // namespace marbo::game
