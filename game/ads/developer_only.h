#pragma once
#include <string>

#include "engine/core/component.h"
#include "engine/core/type_builder.h"

namespace marbo::game {

/// Keeps a developer screen away from players: unless the developer setting named by `setting` is true,
/// the object is switched off when it is created and, when `leaveToScene` is set, that scene is loaded
/// instead (so a developer scene cannot be opened by name either). Its buttons open the developer scene
/// (`Open`) and leave it (`Leave`).
class DeveloperOnly : public marbo::Component {
    MARBO_COMPONENT(DeveloperOnly)
  public:
    /// A dotted settings path holding a bool.
    std::string setting = "developer.adTestConsole";
    std::string leaveToScene;
    std::string openScene;

    /// Whether the bool setting at `path` is true (absent or of another type: false).
    static bool IsOn(const std::string& path);

    /// Loads `openScene` (only reachable while the setting is on: the object is off otherwise).
    void Open();
    /// Loads `leaveToScene`.
    void Leave();

    void Awake() override;

    static void Describe(marbo::TypeBuilder<DeveloperOnly>& t) {
        t.Field("setting", &DeveloperOnly::setting)
            .Field("leaveToScene", &DeveloperOnly::leaveToScene)
            .Field("openScene", &DeveloperOnly::openScene);
        t.Method("Open", &DeveloperOnly::Open).Method("Leave", &DeveloperOnly::Leave);
    }
};

}  // namespace marbo::game
