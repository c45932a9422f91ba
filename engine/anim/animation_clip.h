#pragma once
#include <array>
#include <string>
#include <vector>

#include "engine/anim/animated_properties.h"
#include "engine/core/asset.h"
#include "engine/core/reflect.h"
#include "engine/core/type_builder.h"

namespace marbo {

/// What a curve drives on its object.
enum class CurveTarget { LocalPosition, LocalEulerAngles, LocalScale, Active, ComponentProperty };

/// One key of a curve: a time in seconds and up to four values (a vector's axes or a colour's channels).
struct AnimationKey {
    float time = 0;
    std::array<float, 4> value{0, 0, 0, 0};
    /// Holds this key's value until the next key instead of blending towards it.
    bool step = false;
};

/// Keys on one property of one object of the animated tree. In data:
/// {"path": "Lid/Glow", "property": "localPosition.y", "keys": [{"t": 0, "v": 0}, {"t": 0.5, "v": 1}]}.
/// `path` names a child below the animated object ("" for the object itself). Properties: "localPosition",
/// "localEulerAngles" (degrees) and "localScale" with an optional ".x", ".y" or ".z"; "active" (keys true or
/// false, always stepped); or, with "component": "Image", a property registered in AnimatedProperties.
/// Values are numbers, lists of numbers, booleans or, for colours, "#rrggbb[aa]". Curve-wide "step": true
/// steps every key.
struct AnimationCurve {
    std::string path;
    std::string component;
    std::string property;
    CurveTarget target = CurveTarget::LocalPosition;
    /// The one axis driven (0..2), or -1 for the whole vector.
    int axis = -1;
    /// Values per key: 3 for a whole vector, 4 for a colour, else 1.
    int size = 3;
    const AnimatedProperty* custom = nullptr;
    std::vector<AnimationKey> keys;  // in time order

    /// The value at `time`: the first key's before it, the last key's after it, and in between a linear blend
    /// of the two keys around `time` (or the earlier key's value when that key is a step key).
    std::array<float, 4> Evaluate(float time) const;
    /// Sets target, axis, size and custom from component and property; returns an error text.
    std::string ResolveProperty();
};

/// A named call a clip makes at a time: every component of the animated object that declares the method
/// receives it, as SendMessage does. {"t": 0.5, "function": "Explode", "arg": 2}
struct AnimationEvent {
    float time = 0;
    std::string function;
    MethodArg arg;
};

/// An authored animation: curves on the animated object and its children, and events. Loaded from data as
/// {"type": "AnimationClip", "name": "PlateDown", "length": 0.5, "loop": false, "curves": [...], "events":
/// [...]}.
class AnimationClip : public Asset {
    MARBO_ASSET(AnimationClip)
  public:
    /// Seconds; 0 means up to the last key or event.
    float length = 0;
    bool loop = false;
    std::vector<AnimationCurve> curves;
    std::vector<AnimationEvent> events;

    /// The clip's playing length in seconds.
    float Duration() const;
    static void Describe(TypeBuilder<AnimationClip>& t);
};

}  // namespace marbo
