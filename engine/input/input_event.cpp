/*
 * Names the four screen diagonals, reads those names back and gives their directions as signs.
 */
#include "engine/input/input_event.h"

#include <array>

namespace marbo {
namespace {
// Indexed by ScreenDiagonal's value, so the order must match the enum.
constexpr std::array<std::string_view, 4> kDiagonalNames = {"RightForward", "LeftForward", "RightBack",
                                                            "LeftBack"};
}

std::string_view ScreenDiagonalName(ScreenDiagonal d) {
    // There is no range check: `d` must be one of the four enumerators.
    return kDiagonalNames[static_cast<size_t>(d)];
}

std::optional<ScreenDiagonal> ScreenDiagonalFromName(std::string_view name) {
    for (size_t i = 0; i < kDiagonalNames.size(); ++i)
        if (kDiagonalNames[i] == name) return static_cast<ScreenDiagonal>(i);
    return std::nullopt;
}

// Each component is 1 or -1, so the vector is about 1.41 long, not 1.
Vec2 ScreenDiagonalSigns(ScreenDiagonal d) {
    switch (d) {
        case ScreenDiagonal::RightForward:
            return {1, 1};
        case ScreenDiagonal::LeftForward:
            return {-1, 1};
        case ScreenDiagonal::RightBack:
            return {1, -1};
        case ScreenDiagonal::LeftBack:
            return {-1, -1};
    }
    return {0, 0};
}

}  // namespace marbo
