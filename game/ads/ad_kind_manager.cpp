/*
 * Walks the adapters of one ad kind in list order, for loading as well as for readiness and
 * showing. A load is a chain of callbacks: each failure starts the next adapter, and the loading
 * flag stays set until one succeeds or the last one fails.
 */
#include "game/ads/ad_kind_manager.h"

#include "engine/core/log.h"

namespace marbo::game {

void AdKindManager::Load() {
    if (Adapters().empty()) {
        Log::Error(texts().noAdapters);
        loading() = false;
        return;
    }
    // Only one chain runs at a time; a second request is logged and dropped.
    if (loading()) {
        Log::Info(texts().refused);
        return;
    }
    // Set before the first step because an adapter may call back at once, and that callback clears
    // the flag.
    loading() = true;
    Log::Info(texts().started);
    LoadStep(0);
}

void AdKindManager::LoadStep(std::size_t index) {
    const std::vector<AdCore*>& list = Adapters();
    if (index >= list.size()) return;
    // The manager lives as long as the center; the handle still guards a late callback after a teardown.
    Handle<AdKindManager> self(this);
    LoadOn(
        *list[index],
        [self] {
            if (AdKindManager* m = self.Get()) {
                m->loading() = false;
                Log::Info(m->texts().loaded);
            }
        },
        [self, index] {
            AdKindManager* m = self.Get();
            if (!m) return;
            // With three adapters, failures at index 0 and 1 move on to 1 and 2; a failure at 2
            // ends the chain.
            if (index + 1 < m->Adapters().size()) {
                m->LoadStep(index + 1);
            } else {
                m->loading() = false;
                Log::Info(m->texts().allFailed);
            }
        });
}

bool AdKindManager::IsReady() {
    for (AdCore* core : Adapters())
        if (ReadyOn(*core)) {
            Log::Info(texts().ready);
            return true;
        }
    Log::Info(texts().notReady);
    return false;
}

AdCore* AdKindManager::BeginShow() {
    for (AdCore* core : Adapters())
        if (ReadyOn(*core)) return core;
    Log::Write(texts().nothingToShowIsError ? LogLevel::Error : LogLevel::Info, texts().nothingToShow);
    return nullptr;
}

}  // namespace marbo::game
