#pragma once
#include <functional>
#include <string>
#include <string_view>

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace marbo {

/// A component property that clips may animate: one float, or a colour of four floats (r, g, b, a).
struct AnimatedProperty {
    int size = 1;
    std::function<void(Component&, const float* values)> set;
};

/// The component properties clips can drive, by component type name and property name ("Image", "color").
/// Modules register their own (the renderer its material colours, the UI its image colour) so the animator
/// knows none of them. Register before content is loaded: clips naming an unknown property do not load.
class AnimatedProperties {
  public:
    static void RegisterFloat(std::string componentType, std::string property,
                              std::function<void(Component&, float)> set);
    static void RegisterColor(std::string componentType, std::string property,
                              std::function<void(Component&, const Color&)> set);
    /// Typed forms: `AnimatedProperties::RegisterColor<Image>("color", [](Image& i, const Color& c) {...});`
    template <class C>
    static void RegisterFloat(std::string property, std::function<void(C&, float)> set) {
        RegisterFloat(C::StaticType().name, std::move(property),
                      [set = std::move(set)](Component& c, float v) { set(static_cast<C&>(c), v); });
    }
    template <class C>
    static void RegisterColor(std::string property, std::function<void(C&, const Color&)> set) {
        RegisterColor(C::StaticType().name, std::move(property),
                      [set = std::move(set)](Component& c, const Color& v) { set(static_cast<C&>(c), v); });
    }
    /// The registered property, or nullptr.
    static const AnimatedProperty* Find(std::string_view componentType, std::string_view property);
};

}  // namespace marbo
