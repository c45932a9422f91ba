/*
 * Forwards static calls to whichever store is current, found through one shared state that holds
 * two pointers: the installed store and the built-in memory store. Current() prefers the installed
 * one and creates the memory store only when it is first needed. A store being destroyed has to
 * pass through Forget, or a later call would reach freed memory.
 */
#include "engine/store/player_prefs.h"

#include <cstdlib>

#include "engine/core/log.h"
#include "engine/store/key_value_store.h"

namespace marbo {
namespace {

struct PrefsState {
    KeyValueStore* installed = nullptr;
    // Never destroyed, so no store is closed during static destruction while others may still use it.
    KeyValueStore* memory = nullptr;
};

PrefsState& State() {
    static PrefsState state;
    return state;
}

// Ownership passes to the caller as a raw pointer. Callers use the result without a null check, so
// a failure ends the process here.
KeyValueStore* NewMemoryStore() {
    KeyValueStore::OpenResult opened = KeyValueStore::OpenInMemory();
    if (!opened) {
        Log::Error("PlayerPrefs: cannot create the in-memory store: " + opened.error);
        std::abort();
    }
    return opened.store.release();
}

}  // namespace

void PlayerPrefs::Install(KeyValueStore* store) {
    State().installed = store;
}

void PlayerPrefs::InstallFreshMemoryStore() {
    PrefsState& state = State();
    KeyValueStore* old = state.memory;
    // Both pointers move to the new store before the old one is deleted, so a Forget call for the
    // old store matches neither.
    state.memory = NewMemoryStore();
    state.installed = state.memory;
    delete old;
}

KeyValueStore& PlayerPrefs::Current() {
    PrefsState& state = State();
    if (state.installed) return *state.installed;
    if (!state.memory) state.memory = NewMemoryStore();
    return *state.memory;
}

void PlayerPrefs::Forget(const KeyValueStore* store) {
    PrefsState& state = State();
    // The memory store can sit in both fields at once, so each is tested on its own.
    if (state.installed == store) state.installed = nullptr;
    if (state.memory == store) state.memory = nullptr;
}

int PlayerPrefs::GetInt(std::string_view key, int defaultValue) {
    return Current().GetInt(key, defaultValue);
}

std::string PlayerPrefs::GetString(std::string_view key, std::string_view defaultValue) {
    return Current().GetString(key, defaultValue);
}

void PlayerPrefs::SetInt(std::string_view key, int value) {
    Current().SetInt(key, value);
}

void PlayerPrefs::SetString(std::string_view key, std::string_view value) {
    Current().SetString(key, value);
}

bool PlayerPrefs::HasKey(std::string_view key) {
    return Current().HasKey(key);
}

void PlayerPrefs::DeleteKey(std::string_view key) {
    Current().DeleteKey(key);
}

}  // namespace marbo
