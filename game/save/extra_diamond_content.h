#pragma once
#include <string>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/type_builder.h"
#include "engine/ui/image.h"

namespace marbo::game {

/// A picture with an English and a Persian version, chosen by the stored "language": "EN" shows the English
/// one, any other value (or none) the Persian one.
class ExtraDiamondContent : public marbo::Component {
    MARBO_COMPONENT(ExtraDiamondContent)
  public:
    /// Sprite name of the Persian picture.
    std::string farsi;
    /// Sprite name of the English picture.
    std::string english;
    /// The image that shows the chosen picture.
    marbo::Handle<marbo::Image> contentImage;
    /// Whether the stored language was "EN" when the object was created.
    bool isEnglish = false;

    void Awake() override;
    void Start() override;

    static void Describe(marbo::TypeBuilder<ExtraDiamondContent>& t) {
        t.Field("farsi", &ExtraDiamondContent::farsi)
            .Field("english", &ExtraDiamondContent::english)
            .Field("contentImage", &ExtraDiamondContent::contentImage)
            .Field("isEnglish", &ExtraDiamondContent::isEnglish);
    }
};

}  // namespace marbo::game
