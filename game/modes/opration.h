#pragma once
#include <cstdint>
#include <string_view>

#include "engine/core/reflect.h"

namespace marbo::game {

/// The operation of a fork run's sum, held as a 32-bit int.
enum class Opration : int32_t { Jam = 0, Tafrigh = 1, Zarb = 2, Taghsim = 3 };

/// The sign a label shows: "+", "-", "x" or "÷".
std::string_view OprationSign(Opration op);
/// first op second on 32-bit ints, wrapping on overflow; division truncates towards zero and a division by
/// zero gives 0.
int32_t ApplyOpration(int32_t first, Opration op, int32_t second);

}  // namespace marbo::game

MARBO_ENUM(marbo::game::Opration, "Jam", "Tafrigh", "Zarb", "Taghsim");
