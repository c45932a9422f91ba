/*
 * Changes the stored diamond and energy balances and announces each change through events. The new
 * balance is written before its event is invoked, so a listener that reads the wallet or the store
 * back, as the monitors and the energy timer do, sees the new value. Nothing is cached here, so
 * the getters go to the store.
 */
#include "game/save/resource_manager.h"

#include <cstdint>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "game/save/save_keys.h"

namespace marbo::game {

MARBO_DEFINE_TYPE(ResourceManager)

ResourceManager* ResourceManager::Instance = nullptr;

int ResourceManager::Diamond() {
    return SaveKeys::kDiamond.Get();
}
void ResourceManager::SetDiamond(int value) {
    SaveKeys::kDiamond.Set(value);
}
int ResourceManager::Energy() {
    return SaveKeys::kEnergy.Get();
}
void ResourceManager::SetEnergy(int value) {
    SaveKeys::kEnergy.Set(value);
}

void ResourceManager::Awake() {
    if (Instance && Instance != this) {
        GameObject::Destroy(&gameObject());
        return;
    }
    Instance = this;
    GameObject::DontDestroyOnLoad(&gameObject());
}

void ResourceManager::OnDestroy() {
    // A duplicate that Awake destroyed must not clear the pointer to the surviving wallet.
    if (Instance == this) Instance = nullptr;
}

int ResourceManager::GetDiamond() const {
    return Diamond();
}

int ResourceManager::GetEnergy() const {
    return Energy();
}

void ResourceManager::AddDiamond(int value) {
    // Unsigned addition wraps like the 32-bit arithmetic balances have always used, without signed overflow.
    SetDiamond(static_cast<int>(static_cast<uint32_t>(Diamond()) + static_cast<uint32_t>(value)));
    onDiamondChange.Invoke();
}

bool ResourceManager::DecreaseDiamond(int value) {
    const int diamond = Diamond();
    // A balance equal to the price is enough: 5 diamonds pay a price of 5 and leave 0.
    if (diamond < value) {
        onDecreaseDiamondFaild.Invoke();
        return false;
    }
    // A negative `value` passes the test above, so the result could exceed an int; unsigned
    // subtraction wraps instead of overflowing.
    const int left = static_cast<int>(static_cast<uint32_t>(diamond) - static_cast<uint32_t>(value));
    SetDiamond(left);
    Log::Info("Diamond: " + std::to_string(left));
    onDiamondChange.Invoke();
    return true;
}

void ResourceManager::AddEnergy(int) {
    SetEnergy(kUnlimitedEnergy);
    onEnergyChange.Invoke();
}

bool ResourceManager::DecreaseEnergy(int) {
    // A spend raises a lower stored energy to the unlimited value too, just as an add does.
    SetEnergy(kUnlimitedEnergy);
    onEnergyChange.Invoke();
    return true;
}

}  // namespace marbo::game
