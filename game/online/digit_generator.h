#pragma once

namespace marbo::game {

/// Registers the "SevenSegmentDigits" generator: ten inactive digit templates "Digit0".."Digit9", each made
/// of box segments as on a seven-segment display, to be copied by a 3D number display.
///
///   {"generate": "SevenSegmentDigits", "name": "Digits", "material": "AmberTileGlow",
///    "width": 0.6, "height": 1.0, "thickness": 0.12}
///
/// A digit stands in its local x-y plane, centred on its origin.
void RegisterDigitGenerator();

}  // namespace marbo::game
