/*
 * Upgrades a save by comparing the recorded version text with the running one. FirstRun calls
 * InitializeUpdates before it grants currency, so its wallet checks come after the old amounts are
 * converted. With no version recorded, the old values are copied to the current keys, and entries
 * that cannot be parsed are logged and skipped. The running version is recorded last.
 */
#include "game/startup/update_initializer.h"

#include "engine/core/log.h"
#include "engine/platform/application.h"
#include "engine/store/player_prefs.h"
#include "game/startup/legacy_values.h"
#include "game/save/save_keys.h"

namespace marbo::game {

MARBO_DEFINE_TYPE(UpdateInitializer)

namespace {

// Must equal the default of kPreviousVersionInstalled, because that default is how an absent
// record is recognised.
constexpr std::string_view kNoVersion = "null";

}  // namespace

std::string UpdateInitializer::PreviousVersionInstalled() {
    return SaveKeys::kPreviousVersionInstalled.Get();
}

void UpdateInitializer::SetPreviousVersionInstalled(std::string_view version) {
    SaveKeys::kPreviousVersionInstalled.Set(version);
}

void UpdateInitializer::InitializeUpdates() {
    const std::string previous = PreviousVersionInstalled();
    const std::string current = Application::version();
    Log::Info("previousVersionInstalled : " + previous + " , VersionInstalled : " + current);
    // Versions are compared for equality only, not order: any other recorded version is simply
    // replaced below, without a conversion.
    if (previous == current) return;
    if (previous == kNoVersion) {
        // No release from 1.05 on has run here, so whatever save exists uses the old keys.
        ConvertV105();
        Log::Info("Update v1.05 Initialized");
    }
    SetPreviousVersionInstalled(current);
}

void UpdateInitializer::ConvertV105() const {
    // The default of -1 stands for an absent key, so an old balance of 0 passes the test and is
    // copied, while a missing one leaves the current value alone.
    if (const int diamonds = SaveKeys::kDiamonsNumberCollected.Get(); diamonds >= 0)
        SaveKeys::kDiamond.Set(diamonds);
    if (const int energy = SaveKeys::kEnerjisNumberCollected.Get(); energy >= 0)
        SaveKeys::kEnergy.Set(energy);
    if (const std::string stamp = SaveKeys::kLastGetEnerjTime.Get(); !stamp.empty())
        SaveKeys::kLastTimeGetEnergy.Set(stamp);
    ConvertSkins();
    ConvertStars();
}

void UpdateInitializer::ConvertSkins() const {
    if (!cubeGroup) return;
    for (const Cube* cube : cubeGroup->cubes) {
        if (!cube) continue;
        // The old flag is looked up under the template name, whereas Open writes the current one
        // under itemKey.
        const std::string key = cube->TemplateName();
        if (key.empty()) continue;
        const std::string value = PlayerPrefs::GetString(key);
        // An absent flag is normal and passed over silently; the warning below is kept for text
        // that is present but unreadable.
        if (value.empty()) continue;
        const std::optional<bool> owned = ParseLegacyBool(value);
        if (!owned) {
            Log::Warning("Update v1.05: skipped the skin flag under \"" + key + "\": \"" + value +
                         "\" is not True or False");
            continue;
        }
        // An old False leaves the current flag as it is and does not clear it.
        if (*owned) cube->Open();
    }
}

void UpdateInitializer::ConvertStars() const {
    if (!levelGroupSeasonOne) return;
    for (const StarLevel* level : levelGroupSeasonOne->levels) {
        if (!level || level->levelSceneName.empty()) continue;
        // The old stars are looked up under the scene name, which is why a level without one is
        // skipped above.
        const std::string value = PlayerPrefs::GetString(level->levelSceneName);
        if (value.empty()) continue;
        const std::optional<LegacyStars> stars = ParseLegacyStars(value);
        if (!stars) {
            Log::Warning("Update v1.05: skipped the stars under \"" + level->levelSceneName + "\": \"" +
                         value + "\" is shorter than three characters");
            continue;
        }
        // Unearned stars are passed on too: "110" sets the first two to true and the third to
        // false.
        level->SetIsGetFirstStar(stars->first);
        level->SetIsGetSecondStar(stars->second);
        level->SetIsGetThirdStar(stars->third);
    }
}

}  // namespace marbo::game
