#pragma once
#include <string>

#include "engine/core/component.h"
#include "engine/core/type_builder.h"

namespace marbo::game {

/// Starts the install-attribution service once per run, with the developer key from the settings and
/// debug output as set here. One lives for the whole run: the first one created survives scene loads, and a
/// copy made by a later scene removes its own object at once. The key is never written to the log.
class InstallAttribution : public marbo::Component {
    MARBO_COMPONENT(InstallAttribution)
  public:
    static InstallAttribution* Instance;

    /// The settings path of the developer key.
    std::string devKeySetting = "attribution.devKey";
    bool isDebug = true;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    static void Describe(marbo::TypeBuilder<InstallAttribution>& t) {
        t.Field("devKeySetting", &InstallAttribution::devKeySetting)
            .Field("isDebug", &InstallAttribution::isDebug);
    }
};

}  // namespace marbo::game
