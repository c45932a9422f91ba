#pragma once
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/type_builder.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace marbo::game {

class StarLevel;

/// The face of one level button on the map: the level number, a lock, and the three stars (first to third),
/// shown at full opacity when earned and at 0.3 when not. The stars keep the colours the template gives them.
class StarLevelItemLabel : public marbo::Component {
    MARBO_COMPONENT(StarLevelItemLabel)
  public:
    /// Opacity of a star that is not held (and of every star of a locked level).
    static constexpr float kDimmedAlpha = 0.3f;

    marbo::Handle<marbo::Text> levelNumberText;
    marbo::Handle<marbo::Image> lockImage;
    /// First, second and third star.
    std::vector<marbo::Handle<marbo::Image>> starsImage = std::vector<marbo::Handle<marbo::Image>>(3);

    /// An open level: no lock, the number in decimal, each star at 1 when held and 0.3 otherwise.
    void Unlock(const StarLevel* levelData, int levelNumber);
    /// A locked level: no number, the lock shown, all stars at 0.3.
    void Lock();

    static void Describe(marbo::TypeBuilder<StarLevelItemLabel>& t) {
        t.Field("levelNumberText", &StarLevelItemLabel::levelNumberText)
            .Field("lockImage", &StarLevelItemLabel::lockImage)
            .Field("starsImage", &StarLevelItemLabel::starsImage);
    }

  private:
    void SetStarAlpha(size_t index, float alpha);
};

}  // namespace marbo::game
