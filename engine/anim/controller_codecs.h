/*
 * Declares how animator parameters, states and transitions are read from and written to JSON, as
 * FieldCodec specializations. Code that uses FieldCodec with these types must include this header
 * first, so that the specializations are declared before they are needed.
 */
#pragma once
#include <string>

#include "engine/anim/animator_controller.h"
#include "engine/anim/clip_codecs.h"

namespace marbo {

template <>
struct FieldCodec<AnimatorParameter> {
    static std::string Read(AnimatorParameter& m, const nlohmann::json& v, RefResolver& refs);
    static void Remap(AnimatorParameter&, const IdRemap&) {}
    static nlohmann::json Write(const AnimatorParameter& m);
};

template <>
struct FieldCodec<AnimatorState> {
    static std::string Read(AnimatorState& m, const nlohmann::json& v, RefResolver& refs);
    // Nothing to remap: a state's clip is a pointer or owned data, not an object id.
    static void Remap(AnimatorState&, const IdRemap&) {}
    static nlohmann::json Write(const AnimatorState& m);
};

template <>
struct FieldCodec<AnimatorTransition> {
    static std::string Read(AnimatorTransition& m, const nlohmann::json& v, RefResolver& refs);
    static void Remap(AnimatorTransition&, const IdRemap&) {}
    static nlohmann::json Write(const AnimatorTransition& m);
};

}  // namespace marbo
