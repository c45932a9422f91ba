/*
 * Turns authored keys into values at a given time, and property names into the target an animation
 * drives. ResolveProperty must run before a curve's target, axis, size or custom setter are used.
 * Evaluate needs only the keys, in time order.
 */
#include "engine/anim/animation_clip.h"

#include <algorithm>

#include "engine/anim/clip_codecs.h"

namespace marbo {

MARBO_DEFINE_TYPE(AnimationClip)

void AnimationClip::Describe(TypeBuilder<AnimationClip>& t) {
    t.Field("length", &AnimationClip::length).Field("loop", &AnimationClip::loop);
    t.Field("curves", &AnimationClip::curves).Field("events", &AnimationClip::events);
}

// An explicit length wins even if keys lie beyond it. Otherwise the latest last key or event
// decides, and a clip with neither lasts 0 seconds.
float AnimationClip::Duration() const {
    if (length > 0) return length;
    float end = 0;
    for (const AnimationCurve& c : curves)
        if (!c.keys.empty()) end = std::max(end, c.keys.back().time);
    for (const AnimationEvent& e : events) end = std::max(end, e.time);
    return end;
}

// With keys 0 at 0 s and 1 at 0.5 s, time 0.25 gives f = 0.5 and a value of 0.5. A curve without
// keys gives zeros.
std::array<float, 4> AnimationCurve::Evaluate(float time) const {
    if (keys.empty()) return {0, 0, 0, 0};
    if (time <= keys.front().time) return keys.front().value;
    if (time >= keys.back().time) return keys.back().value;
    // The first key later than `time`; the one before it starts the segment.
    auto next = std::upper_bound(keys.begin(), keys.end(), time,
                                 [](float t, const AnimationKey& k) { return t < k.time; });
    // The two early returns leave `time` strictly between the first and last key, so both `next`
    // and the key before it exist.
    const AnimationKey& b = *next;
    const AnimationKey& a = *(next - 1);
    if (a.step || b.time <= a.time) return a.value;
    const float f = (time - a.time) / (b.time - a.time);
    std::array<float, 4> out{};
    for (size_t i = 0; i < out.size(); ++i) out[i] = a.value[i] + (b.value[i] - a.value[i]) * f;
    return out;
}

// An empty result means success. A named component takes precedence over the built-in properties,
// so "active" is then looked up as that component's own property.
std::string AnimationCurve::ResolveProperty() {
    custom = nullptr;
    axis = -1;
    if (!component.empty()) {
        custom = AnimatedProperties::Find(component, property);
        if (!custom) return "no animatable property \"" + property + "\" on component \"" + component + "\"";
        target = CurveTarget::ComponentProperty;
        size = custom->size;
        return {};
    }
    if (property == "active") {
        target = CurveTarget::Active;
        size = 1;
        return {};
    }
    const size_t dot = property.find('.');
    // Without a dot, `dot` is npos and substr returns the whole name.
    const std::string base = property.substr(0, dot);
    if (base == "localPosition")
        target = CurveTarget::LocalPosition;
    else if (base == "localEulerAngles")
        target = CurveTarget::LocalEulerAngles;
    else if (base == "localScale")
        target = CurveTarget::LocalScale;
    else
        return "unknown property \"" + property +
               "\" (expected localPosition, localEulerAngles, localScale, active, or a component's property)";
    size = 3;
    if (dot == std::string::npos) return {};
    const std::string suffix = property.substr(dot + 1);
    if (suffix != "x" && suffix != "y" && suffix != "z")
        return "unknown axis \"" + suffix + "\" in \"" + property + "\"";
    // "localPosition.y" gives 'y' - 'x' = 1, with one value per key instead of three.
    axis = suffix[0] - 'x';
    size = 1;
    return {};
}

}  // namespace marbo
