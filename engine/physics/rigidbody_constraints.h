#pragma once
#include <string>

#include "engine/core/field_codec.h"

namespace marbo {

/// Axes a Rigidbody may not move along or turn about; values combine as bit flags.
enum class RigidbodyConstraints : int {
    None = 0,
    FreezePositionX = 1 << 1,
    FreezePositionY = 1 << 2,
    FreezePositionZ = 1 << 3,
    FreezeRotationX = 1 << 4,
    FreezeRotationY = 1 << 5,
    FreezeRotationZ = 1 << 6,
    FreezePosition = FreezePositionX | FreezePositionY | FreezePositionZ,
    FreezeRotation = FreezeRotationX | FreezeRotationY | FreezeRotationZ,
    FreezeAll = FreezePosition | FreezeRotation,
};

inline RigidbodyConstraints operator|(RigidbodyConstraints a, RigidbodyConstraints b) {
    return static_cast<RigidbodyConstraints>(static_cast<int>(a) | static_cast<int>(b));
}
inline RigidbodyConstraints operator&(RigidbodyConstraints a, RigidbodyConstraints b) {
    return static_cast<RigidbodyConstraints>(static_cast<int>(a) & static_cast<int>(b));
}
/// True when every flag of `flag` is set in `value`.
inline bool HasConstraint(RigidbodyConstraints value, RigidbodyConstraints flag) {
    return (value & flag) == flag;
}

/// Scene files write constraints as a list of flag names, e.g. ["FreezeRotation", "FreezePositionY"],
/// or as the combined integer.
template <>
struct FieldCodec<RigidbodyConstraints> {
    static std::string Read(RigidbodyConstraints& m, const nlohmann::json& v, RefResolver&);
    static void Remap(RigidbodyConstraints&, const IdRemap&) {}
    static nlohmann::json Write(const RigidbodyConstraints& m);
};

}  // namespace marbo
