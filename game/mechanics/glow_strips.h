#pragma once
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/math.h"

namespace marbo {
class GameObject;
}

namespace marbo::game {

/// Gives an object's own material the emission colour `c` (alpha 1), channels as given (255 glows at 255).
void SetGlow(marbo::GameObject& object, const marbo::Vec3& c);

/// The glow objects of a tag, as handles.
std::vector<marbo::Handle<marbo::GameObject>> GlowObjectsTagged(const char* tag);

/// Draws the colour of one flicker run: an integer a in 1..9; true (colour B) when a is 2 or 7.
bool DrawFlickerColourB();

/// One flicker run over `count` glow objects: a start index in 0 … h − 1 (h = count / 2; 0 when h is 0)
/// and, before each step, a bound drawn afresh from h … count − 1 − `pairOffset` (h when that is empty);
/// while the index does not pass the bound, `paint(i)`, then the index advances. With `pairOffset` 1 the
/// run also stops before i + 1 would pass the last object (runs that colour pairs).
template <class Paint>
void FlickerRun(size_t count, int pairOffset, Paint paint);

}  // namespace marbo::game

#include "engine/core/engine.h"

template <class Paint>
void marbo::game::FlickerRun(size_t count, int pairOffset, Paint paint) {
    if (count == 0) return;
    const int n = static_cast<int>(count);
    const int h = n / 2;
    int i = h > 0 ? marbo::Random::Range(0, h) : 0;
    for (;;) {
        const int high = n - pairOffset;  // exclusive end of the bound's draw
        const int bound = high > h ? marbo::Random::Range(h, high) : h;
        if (i > bound || i + pairOffset >= n) break;
        paint(i);
        ++i;
    }
}
