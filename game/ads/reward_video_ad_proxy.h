#pragma once
#include <functional>

#include "engine/core/component.h"
#include "engine/core/type_builder.h"

namespace marbo::game {

/// A stand-in reward video: "Get Reward" calls both callbacks in a random order (so callers meet either
/// order), "No Reward" only `onClosed`; either removes the screen.
class RewardVideoAdProxy : public marbo::Component {
    MARBO_COMPONENT(RewardVideoAdProxy)
  public:
    std::function<void()> onRewarded;
    std::function<void()> onClosed;

    void SetButtonsActions(std::function<void()> inputOnRewarded, std::function<void()> inputOnClosed) {
        onRewarded = std::move(inputOnRewarded);
        onClosed = std::move(inputOnClosed);
    }
    void OnGUI() override;

    static void Describe(marbo::TypeBuilder<RewardVideoAdProxy>&) {}
};

}  // namespace marbo::game
