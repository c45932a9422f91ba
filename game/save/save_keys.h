#pragma once
#include <string>
#include <string_view>

namespace marbo::game {

/// One persisted integer: its exact key and the value a reader uses while the key is absent.
struct IntKey {
    std::string_view key;
    int defaultValue;
    /// The stored value, read from the store now; `defaultValue` when absent.
    int Get() const;
    /// Stores `value` at once.
    void Set(int value) const;
};

/// One persisted text value: its exact key and the value a reader uses while the key is absent.
struct StringKey {
    std::string_view key;
    std::string_view defaultValue;
    std::string Get() const;
    void Set(std::string_view value) const;
};

/// Every key of the save, with the default its readers use. Booleans are ints: 1 is true, anything else
/// false.
namespace SaveKeys {

inline constexpr IntKey kDiamond{"Diamond", 0};
inline constexpr IntKey kEnergy{"Energy", 0};
/// Local clock time of the last energy bonus, as the decimal text of a 64-bit tick count (100 ns units since
/// 1 January of year 1). Absent means "now": the reader writes the current time.
inline constexpr StringKey kLastTimeGetEnergy{"LastTimeGetEnergy", ""};
/// Template name of the selected cube skin, loaded from "PlayersShape/" + this name.
inline constexpr StringKey kPlayerSN{"PlayerSN", "PlayerDefault"};
inline constexpr IntKey kIsFirstRunOfGame{"IsFirstRunOfGame", 1};
inline constexpr IntKey kIsPlayTutorial{"IsPlayTutorial", 0};
inline constexpr StringKey kPreviousVersionInstalled{"PreviousVersionInstalled", "null"};
/// "EN", "ES", "FR" or "DE". The settings and language components read it with "EN" as default; a reader that
/// passes no default (PlayerPrefs::GetString(kLanguage.key)) gets "", which counts as not English.
inline constexpr StringKey kLanguage{"language", "EN"};
inline constexpr IntKey kGameQualityIndex{"GameQualityIndex", 3};
/// 1: camera pans, the menu's idle motion and the cube's squash are not shown (game timings stay as they
/// are).
inline constexpr IntKey kReducedMotion{"reducedMotion", 0};
/// Text size in percent: 100, 125 or 150.
inline constexpr IntKey kTextScale{"textScale", 100};
/// The player's key and pad button bindings, as Bindings::Serialize writes them; absent means the defaults.
inline constexpr StringKey kControls{"controls", ""};
inline constexpr IntKey kIsRateGame{"IsRateGame", 0};
inline constexpr IntKey kHighscore1{"highscore1", 0};
inline constexpr IntKey kHighscore2{"highscore2", 0};
/// The leaderboard name; empty when absent (the upload uses "none404" as its own absent marker).
inline constexpr StringKey kUsername{"username", ""};
inline constexpr IntKey kIsGetGift{"isGetGift", 0};
inline constexpr IntKey kAttentionUsed{"attentionUsed", 0};
/// The ad configuration's default store key; the configuration may name another.
inline constexpr StringKey kAdsData{"adsData", ""};

/// Levels left through the win panel's next-level button since the last interstitial between levels.
inline constexpr IntKey kLevelsSinceInterstitial{"levelsSinceInterstitial", 0};

/// Suffixes appended, with no separator, to a level's `levelKey`.
inline constexpr std::string_view kIsOpenSuffix = "IsOpen";
inline constexpr std::string_view kIsGetFirstStarSuffix = "IsGetFirstStar";
inline constexpr std::string_view kIsGetSecondStarSuffix = "IsGetSecondStar";
inline constexpr std::string_view kIsGetThirdStarSuffix = "IsGetThirdStar";

/// Keys of saves older than 1.05, read once by the save upgrade and never written.
inline constexpr IntKey kDiamonsNumberCollected{"DiamonsNumberCollected", -1};
inline constexpr IntKey kEnerjisNumberCollected{"EnerjisNumberCollected", -1};
inline constexpr StringKey kLastGetEnerjTime{"LastGetEnerjTime", ""};

}  // namespace SaveKeys

/// Reads an int flag: true exactly when the stored value is 1 (absent counts as 0).
bool GetFlag(std::string_view key);
/// Stores 1 for true and 0 for false.
void SetFlag(std::string_view key, bool value);

}  // namespace marbo::game
