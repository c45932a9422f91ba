#pragma once

namespace marbo {

/// The nine positions of a text in its box. The numbers are stable: scenes store them.
enum class TextAnchor {
    UpperLeft = 0,
    UpperCenter = 1,
    UpperRight = 2,
    MiddleLeft = 3,
    MiddleCenter = 4,
    MiddleRight = 5,
    LowerLeft = 6,
    LowerCenter = 7,
    LowerRight = 8,
};

/// Column of an anchor: 0 left, 1 center, 2 right.
constexpr int AnchorColumn(TextAnchor anchor) {
    return static_cast<int>(anchor) % 3;
}
/// Row of an anchor: 0 upper, 1 middle, 2 lower.
constexpr int AnchorRow(TextAnchor anchor) {
    return static_cast<int>(anchor) / 3;
}

}  // namespace marbo
