#pragma once
#include <string>

#include "engine/ui/graphic.h"
#include "engine/ui/ui_draw_list.h"

namespace marbo {

/// How an image covers its rect: whole, or cut to `fillAmount` from the left.
enum class ImageType { Simple, Filled };

}  // namespace marbo

MARBO_ENUM(marbo::ImageType, "Simple", "Filled");

namespace marbo {

/// A coloured rectangle, optionally showing a sprite. Opacity is the colour's alpha.
///
/// A sprite with a slice border (rounded panels and buttons) is drawn as nine pieces: its corners at
/// their own size (at most `kSliceCorner` pixels, and never more than half the rect), its edges stretched
/// along their length only and its middle stretched both ways, so round ends stay sharp on any rect.
class Image : public Graphic {
    MARBO_COMPONENT(Image)
  public:
    /// Largest corner of a sliced sprite on screen, in pixels.
    static constexpr float kSliceCorner = 32.f;
    /// Gives `sprite` a slice border: the fraction of the picture's width and height each corner takes
    /// (0 for none, below 0.5).
    static void SetSpriteBorder(const std::string& sprite, float fraction);
    static float SpriteBorder(const std::string& sprite);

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

  private:
    void PaintSliced(UiPainter& painter, UiQuad q, float border);
};

}  // namespace marbo
