#include "engine/store/pending_writes.h"

#include <algorithm>

namespace marbo {

void PendingWrites::Put(std::string_view key, Value value) {
    // The latest change goes last, so the commit order follows the order the changes were made in.
    std::erase_if(m_writes, [key](const Write& w) { return w.key == key; });
    m_writes.push_back({std::string(key), std::move(value)});
}

const PendingWrites::Value* PendingWrites::Find(std::string_view key) const {
    for (const Write& w : m_writes)
        if (w.key == key) return &w.value;
    return nullptr;
}

}  // namespace marbo
