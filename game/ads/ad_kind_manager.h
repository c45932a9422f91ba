#pragma once
#include <cstddef>
#include <functional>
#include <vector>

#include "engine/core/component.h"
#include "game/ads/ad_core.h"

namespace marbo::game {

/// The shared work of the two ad managers: loading tries the center's adapters of one ad kind in priority
/// order until one succeeds; readiness and showing use the first adapter with an ad ready.
class AdKindManager : public marbo::Component {
  protected:
    struct Texts {
        const char* noAdapters;
        const char* refused;
        const char* started;
        const char* loaded;
        const char* allFailed;
        const char* ready;
        const char* notReady;
        const char* report;
        const char* shown;
        const char* nothingToShow;
        bool nothingToShowIsError;
    };

    /// The adapters of this kind, from the live center (empty when there is none).
    virtual const std::vector<AdCore*>& Adapters() const = 0;
    virtual void LoadOn(AdCore& core, AdCore::Action ok, AdCore::Action failed) = 0;
    virtual bool ReadyOn(AdCore& core) = 0;
    virtual const Texts& texts() const = 0;
    /// The manager's own "a load is under way" flag.
    virtual bool& loading() = 0;

    void Load();
    bool IsReady();
    /// The first adapter with an ad ready, after the show texts are written; nullptr after the failure text.
    AdCore* BeginShow();

  private:
    void LoadStep(std::size_t index);
};

}  // namespace marbo::game
