/*
 * Begins a batch on construction and ends it on destruction, so leaving the scope by return or
 * exception ends it too.
 */
#include "engine/store/write_batch.h"

#include "engine/store/key_value_store.h"
#include "engine/store/player_prefs.h"

namespace marbo {

WriteBatch::WriteBatch() : WriteBatch(PlayerPrefs::Current()) {}

WriteBatch::WriteBatch(KeyValueStore& store) : m_store(store) {
    m_store.BeginBatch();
}

WriteBatch::~WriteBatch() {
    m_store.EndBatch();
}

}  // namespace marbo
