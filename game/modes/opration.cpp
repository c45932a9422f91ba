/*
 * Maps an operation to its label sign and computes its 32-bit result, without any shared state.
 */
#include "game/modes/opration.h"

#include <limits>

namespace marbo::game {

std::string_view OprationSign(Opration op) {
    switch (op) {
        case Opration::Jam: return "+";
        case Opration::Tafrigh: return "-";
        case Opration::Zarb: return "x";
        // The UTF-8 bytes of the division sign.
        case Opration::Taghsim: return "\xC3\xB7";
    }
    return "?";
}

int32_t ApplyOpration(int32_t first, Opration op, int32_t second) {
    // Wrapping as 32-bit ints do, without the undefined behaviour of signed overflow.
    const auto wrap = [](int64_t v) { return static_cast<int32_t>(static_cast<uint32_t>(v)); };
    switch (op) {
        // Widening first makes the sum exact before it wraps: 2147483647 + 1 gives -2147483648.
        case Opration::Jam: return wrap(int64_t{first} + second);
        case Opration::Tafrigh: return wrap(int64_t{first} - second);
        case Opration::Zarb: return wrap(int64_t{first} * second);
        case Opration::Taghsim:
            if (second == 0) return 0;
            // The quotient 2147483648 does not fit and the division would be undefined; wrapped,
            // it equals first.
            if (first == std::numeric_limits<int32_t>::min() && second == -1) return first;
            return first / second;
    }
    return 0;
}

}  // namespace marbo::game
