#pragma once
#include <initializer_list>
#include <string>

#include "engine/anim/animation_clip.h"
#include "engine/core/field_codec.h"

namespace marbo {

/// An error naming the first key of `object` not in `allowed` (or that it is not an object); empty otherwise.
std::string CheckObjectKeys(const nlohmann::json& object, std::initializer_list<const char*> allowed);

/// Reads every field of an asset entry ({"type": ..., "name": ..., fields...}) into `asset`; `type` and
/// `name` are skipped. Returns the problems, each naming its field.
std::vector<std::string> ReadAssetFields(Asset& asset, const nlohmann::json& entry, RefResolver& refs);

template <>
struct FieldCodec<AnimationCurve> {
    static std::string Read(AnimationCurve& m, const nlohmann::json& v, RefResolver& refs);
    static void Remap(AnimationCurve&, const IdRemap&) {}
    static nlohmann::json Write(const AnimationCurve& m);
};

template <>
struct FieldCodec<AnimationEvent> {
    static std::string Read(AnimationEvent& m, const nlohmann::json& v, RefResolver& refs);
    static void Remap(AnimationEvent&, const IdRemap&) {}
    static nlohmann::json Write(const AnimationEvent& m);
};

}  // namespace marbo
