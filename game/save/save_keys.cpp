/*
 * Passes each typed key straight to PlayerPrefs on every call and keeps no copy. A default is
 * handed over with the read only, so reading an absent key does not store it.
 */
#include "game/save/save_keys.h"

#include "engine/store/player_prefs.h"

namespace marbo::game {

int IntKey::Get() const {
    return PlayerPrefs::GetInt(key, defaultValue);
}

void IntKey::Set(int value) const {
    PlayerPrefs::SetInt(key, value);
}

std::string StringKey::Get() const {
    return PlayerPrefs::GetString(key, defaultValue);
}

void StringKey::Set(std::string_view value) const {
    PlayerPrefs::SetString(key, value);
}

bool GetFlag(std::string_view key) {
    return PlayerPrefs::GetInt(key, 0) == 1;
}

void SetFlag(std::string_view key, bool value) {
    PlayerPrefs::SetInt(key, value ? 1 : 0);
}

}  // namespace marbo::game
