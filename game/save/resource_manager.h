#pragma once
#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/type_builder.h"

namespace marbo::game {

/// The wallet: sole owner of the diamonds and the energy, both kept in the store under "Diamond" and "Energy"
/// and read or written there on every call (never cached). One wallet lives for the whole run of the app: the
/// first one created survives scene loads, and a copy made by a later scene removes its own object at once.
/// Energy is unlimited: every add or spend stores 2147483647, so no energy price can fail.
class ResourceManager : public marbo::Component {
    MARBO_COMPONENT(ResourceManager)
  public:
    /// The one live wallet; nullptr before the first wallet object is created.
    static ResourceManager* Instance;

    /// Invoked after every energy add or spend.
    marbo::Event onEnergyChange;
    /// Listeners may register; never invoked, since spending energy cannot fail.
    marbo::Event onDecreaseEnergyFaild;
    /// Invoked after every successful diamond add or spend.
    marbo::Event onDiamondChange;
    /// Invoked when a diamond spend is refused for want of diamonds.
    marbo::Event onDecreaseDiamondFaild;

    /// The value every energy change stores.
    static constexpr int kUnlimitedEnergy = 2147483647;

    int GetDiamond() const;
    int GetEnergy() const;
    /// Adds `value` diamonds (32-bit arithmetic that wraps) and invokes onDiamondChange.
    void AddDiamond(int value);
    /// Spends `value` diamonds: false (after invoking onDecreaseDiamondFaild) when fewer are stored, with
    /// nothing changed; otherwise stores the rest, logs "Diamond: " + the new value, invokes onDiamondChange.
    bool DecreaseDiamond(int value);
    /// Stores kUnlimitedEnergy whatever `value` is and invokes onEnergyChange.
    void AddEnergy(int value);
    /// Stores kUnlimitedEnergy whatever `value` is, invokes onEnergyChange and returns true.
    bool DecreaseEnergy(int value);

    void Awake() override;
    void OnDestroy() override;

    static void Describe(marbo::TypeBuilder<ResourceManager>& t) {
        t.Field("onEnergyChange", &ResourceManager::onEnergyChange)
            .Field("onDecreaseEnergyFaild", &ResourceManager::onDecreaseEnergyFaild)
            .Field("onDiamondChange", &ResourceManager::onDiamondChange)
            .Field("onDecreaseDiamondFaild", &ResourceManager::onDecreaseDiamondFaild);
        t.Method("AddDiamond", &ResourceManager::AddDiamond)
            .Method("DecreaseDiamond", &ResourceManager::DecreaseDiamond)
            .Method("AddEnergy", &ResourceManager::AddEnergy)
            .Method("DecreaseEnergy", &ResourceManager::DecreaseEnergy);
    }

  private:
    static int Diamond();
    static void SetDiamond(int value);
    static int Energy();
    static void SetEnergy(int value);
};

}  // namespace marbo::game
