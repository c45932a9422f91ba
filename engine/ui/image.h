#pragma once
#include <string>

#include "engine/ui/graphic.h"

namespace marbo {

/// How an image covers its rect: whole, or cut to `fillAmount` from the left.
enum class ImageType { Simple, Filled };

}  // namespace marbo

MARBO_ENUM(marbo::ImageType, "Simple", "Filled");

namespace marbo {

/// A coloured rectangle, optionally showing a sprite. Opacity is the colour's alpha.
class Image : public Graphic {
    MARBO_COMPONENT(Image)
  public:
    /// The sprite's name; empty draws plain colour.
    std::string sprite;
    ImageType type = ImageType::Simple;
    /// Filled images: the fraction shown, 0..1, cut from the left.
    float fillAmount = 1.f;

    static void Describe(TypeBuilder<Image>& t) {
        DescribeGraphic(t);
        t.Field("sprite", &Image::sprite).Field("type", &Image::type).Field("fillAmount", &Image::fillAmount);
    }

    void Paint(UiPainter& painter) override;
};

}  // namespace marbo
