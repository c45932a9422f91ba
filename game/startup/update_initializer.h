#pragma once
#include <string>
#include <string_view>

#include "engine/core/component.h"
#include "engine/core/type_builder.h"
#include "game/level/level_group.h"
#include "game/skins/cube_group.h"

namespace marbo::game {

/// The save upgrade: converts the keys of releases before 1.05 to the current ones, once, judged by the app
/// version recorded under "PreviousVersionInstalled". Legacy keys are only read and stay in place.
class UpdateInitializer : public marbo::Component {
    MARBO_COMPONENT(UpdateInitializer)
  public:
    /// The level catalogue whose old stars are converted.
    const LevelGroup* levelGroupSeasonOne = nullptr;
    /// The skin catalogue whose old owned flags are converted.
    const CubeGroup* cubeGroup = nullptr;

    /// Logs the recorded and the running version; when no version was ever recorded runs the v1.05
    /// conversion; records the running version unless it was already recorded.
    void InitializeUpdates();

    static void Describe(marbo::TypeBuilder<UpdateInitializer>& t) {
        t.Field("levelGroupSeasonOne", &UpdateInitializer::levelGroupSeasonOne)
            .Field("cubeGroup", &UpdateInitializer::cubeGroup);
        t.Method("InitializeUpdates", &UpdateInitializer::InitializeUpdates);
    }

  private:
    static std::string PreviousVersionInstalled();
    static void SetPreviousVersionInstalled(std::string_view version);

    /// Copies the old diamonds, energy and energy time stamp, the old owned skins and the old stars.
    void ConvertV105() const;
    void ConvertSkins() const;
    void ConvertStars() const;
};

}  // namespace marbo::game
