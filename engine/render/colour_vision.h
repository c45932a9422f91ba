#pragma once
#include <optional>
#include <string_view>

#include "engine/core/math.h"
#include "engine/render/picture.h"

namespace marbo {

/// The common colour-vision deficiencies, each at full severity (dichromacy).
enum class ColourVision { Protanopia, Deuteranopia, Tritanopia };

/// "protanopia", "deuteranopia" or "tritanopia"; nothing for any other name.
std::optional<ColourVision> ColourVisionFromName(std::string_view name);
std::string_view ColourVisionName(ColourVision vision);

/// How a colour (sRGB, alpha kept) looks to a viewer with `vision`: the linear colour through the
/// physiologically based simulation matrix of Machado, Oliveira and Fernandes (2009) at severity 1.
Color SimulateColourVision(const Color& color, ColourVision vision);
/// The same for every pixel of a picture.
void SimulateColourVision(Picture& picture, ColourVision vision);

/// Relative luminance (0..1) of an sRGB colour.
float RelativeLuminance(const Color& color);

}  // namespace marbo
