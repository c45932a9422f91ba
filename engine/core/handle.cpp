#include "engine/core/handle.h"

namespace marbo {

std::vector<HandleRegistry::Slot>& HandleRegistry::Slots() {
    // Slot 0 is never handed out, so a default Id reads empty.
    // Never freed: objects kept by other statics (loaded templates) unregister at exit, after this would go.
    static auto* slots = new std::vector<Slot>(1, Slot{nullptr, 0xffffffffu});
    return *slots;
}

std::vector<uint32_t>& HandleRegistry::FreeList() {
    static auto* free = new std::vector<uint32_t>();
    return *free;
}

HandleRegistry::Id HandleRegistry::Add(void* ptr) {
    std::vector<Slot>& s = Slots();
    std::vector<uint32_t>& f = FreeList();
    uint32_t index;
    if (!f.empty()) {
        index = f.back();
        f.pop_back();
    } else {
        index = static_cast<uint32_t>(s.size());
        s.push_back({});
    }
    s[index].ptr = ptr;
    return {index, s[index].generation};
}

void HandleRegistry::Remove(Id id) {
    std::vector<Slot>& s = Slots();
    if (id.index == 0 || id.index >= s.size() || s[id.index].generation != id.generation) return;
    s[id.index].ptr = nullptr;
    s[id.index].generation++;
    FreeList().push_back(id.index);
}

}  // namespace marbo
