/*
 * Converts animator parameters, states and transitions between JSON and their structs. Each Read
 * checks the object's keys, resets the target to its defaults, then fills it field by field; the
 * first problem ends the read and is returned as text, empty on success. Once an entry's name is
 * known, errors start with it, so a message points at the entry. Parameter and state names used by
 * a transition are stored as plain text and not checked for existence here.
 */
#include "engine/anim/controller_codecs.h"

#include <memory>

namespace marbo {
namespace {

// Gives one error for a missing, non-string or empty value and leaves `out` untouched then. The
// text has no subject, so callers put one in front: "a state " makes it read: a state needs a
// "name" name.
std::string ReadName(const nlohmann::json& v, const char* key, std::string& out) {
    // contains has to be tested first: operator[] on a const json object with a missing key is
    // undefined behaviour.
    if (!v.contains(key) || !v[key].is_string() || v[key].get<std::string>().empty())
        return std::string("needs a \"") + key + "\" name";
    out = v[key].get<std::string>();
    return {};
}

std::string ReadCondition(AnimatorCondition& m, const nlohmann::json& v, RefResolver& refs) {
    if (std::string e = CheckObjectKeys(v, {"parameter", "mode", "threshold"}); !e.empty()) return e;
    // An omitted mode or threshold keeps the default set here, not a value `m` held before.
    m = AnimatorCondition{};
    if (std::string e = ReadName(v, "parameter", m.parameter); !e.empty()) return e;
    if (v.contains("mode"))
        if (std::string e = FieldCodec<AnimatorConditionMode>::Read(m.mode, v["mode"], refs); !e.empty())
            return "\"mode\": " + e;
    if (v.contains("threshold")) {
        if (!v["threshold"].is_number()) return "\"threshold\": " + JsonTypeError("a number", v["threshold"]);
        m.threshold = v["threshold"].get<float>();
    }
    return {};
}

}  // namespace

std::string FieldCodec<AnimatorParameter>::Read(AnimatorParameter& m, const nlohmann::json& v,
                                                RefResolver& refs) {
    if (std::string e = CheckObjectKeys(v, {"name", "type", "default"}); !e.empty()) return e;
    // A failed read does not restore the old value: `m` stays partly filled, so callers must go by
    // the returned text.
    m = AnimatorParameter{};
    if (std::string e = ReadName(v, "name", m.name); !e.empty()) return "a parameter " + e;
    const std::string where = "parameter \"" + m.name + "\": ";
    // The type must be read before "default", because it decides which JSON values are accepted
    // there.
    if (v.contains("type"))
        if (std::string e = FieldCodec<AnimatorParameterType>::Read(m.type, v["type"], refs); !e.empty())
            return where + e;
    if (v.contains("default")) {
        const nlohmann::json& d = v["default"];
        const bool boolean =
            m.type == AnimatorParameterType::Bool || m.type == AnimatorParameterType::Trigger;
        if (boolean && !d.is_boolean()) return where + "\"default\": " + JsonTypeError("a boolean", d);
        if (m.type == AnimatorParameterType::Int && !d.is_number_integer())
            return where + "\"default\": " + JsonTypeError("an integer", d);
        // is_number also accepts integers, so a Float parameter may be written with "default": 1.
        if (m.type == AnimatorParameterType::Float && !d.is_number())
            return where + "\"default\": " + JsonTypeError("a number", d);
        // All parameter types share one float: true becomes 1, false 0, and an Int default of 3
        // becomes 3.0. Integers up to 2^24 in magnitude are held exactly.
        m.defaultValue = boolean ? (d.get<bool>() ? 1.f : 0.f) : d.get<float>();
    }
    return {};
}

nlohmann::json FieldCodec<AnimatorParameter>::Write(const AnimatorParameter& m) {
    nlohmann::json out = {{"name", m.name}, {"type", FieldCodec<AnimatorParameterType>::Write(m.type)}};
    // Turns the shared float back into the JSON type Read expects for this parameter type. The int
    // cast matters: 3.0 written as a float would fail Read's integer check.
    if (m.type == AnimatorParameterType::Bool || m.type == AnimatorParameterType::Trigger)
        out["default"] = m.defaultValue != 0;
    else if (m.type == AnimatorParameterType::Int)
        out["default"] = static_cast<int>(m.defaultValue);
    else
        out["default"] = m.defaultValue;
    return out;
}

std::string FieldCodec<AnimatorState>::Read(AnimatorState& m, const nlohmann::json& v, RefResolver& refs) {
    if (std::string e = CheckObjectKeys(v, {"name", "clip", "speed"}); !e.empty()) return e;
    m = AnimatorState{};
    if (std::string e = ReadName(v, "name", m.name); !e.empty()) return "a state " + e;
    const std::string where = "state \"" + m.name + "\": ";
    // Speed is handled before the clip because the clip branches below return early.
    if (v.contains("speed")) {
        if (!v["speed"].is_number()) return where + "\"speed\": " + JsonTypeError("a number", v["speed"]);
        m.speed = v["speed"].get<float>();
    }
    // A state without a clip is valid; a missing key and null mean the same.
    if (!v.contains("clip") || v["clip"].is_null()) return {};
    const nlohmann::json& clip = v["clip"];
    // An object describes a clip that belongs to this state alone and takes the state's name. Any
    // other value goes to the codec for clip pointers, and then ownedClip stays as the reset left
    // it.
    if (clip.is_object()) {
        auto owned = std::make_shared<AnimationClip>();
        owned->name = m.name;
        std::vector<std::string> problems = ReadAssetFields(*owned, clip, refs);
        // Only the first problem is reported, and the half-read clip is freed on return without
        // `m` ever pointing at it.
        if (!problems.empty()) return where + "clip: " + problems.front();
        // The raw pointer is taken before the move, which empties `owned`. It stays valid because
        // the clip itself does not move and lives as long as ownedClip holds it.
        m.clip = owned.get();
        m.ownedClip = std::move(owned);
        return {};
    }
    if (std::string e = FieldCodec<const AnimationClip*>::Read(m.clip, clip, refs); !e.empty())
        return where + "clip: " + e;
    return {};
}

nlohmann::json FieldCodec<AnimatorState>::Write(const AnimatorState& m) {
    nlohmann::json out = {{"name", m.name}, {"speed", m.speed}};
    // ownedClip is tested first because an inline clip also sets `clip`; the other branch would
    // write just its name and lose its contents.
    if (m.ownedClip) {
        nlohmann::json clip = nlohmann::json::object();
        // Goes through the fields AnimationClip's type lists, so one added there is written
        // without a change here.
        for (const auto& f : AnimationClip::StaticType().fields)
            clip[f->name()] = f->Write(m.ownedClip.get());
        out["clip"] = clip;
    } else if (m.clip) {
        out["clip"] = m.clip->name;
    }
    return out;
}

std::string FieldCodec<AnimatorTransition>::Read(AnimatorTransition& m, const nlohmann::json& v,
                                                 RefResolver& refs) {
    if (std::string e = CheckObjectKeys(v, {"from", "to", "conditions", "exitTime", "canTransitionToSelf"});
        !e.empty())
        return e;
    m = AnimatorTransition{};
    if (std::string e = ReadName(v, "from", m.from); !e.empty()) return "a transition " + e;
    if (std::string e = ReadName(v, "to", m.to); !e.empty()) return "a transition " + e;
    const std::string where = "transition \"" + m.from + "\" -> \"" + m.to + "\": ";
    if (v.contains("conditions")) {
        const nlohmann::json& list = v["conditions"];
        if (!list.is_array()) return where + "\"conditions\": " + JsonTypeError("a list", list);
        // Conditions keep their list order, and the index in an error counts from 0, so "condition
        // 1" is the second entry.
        for (size_t i = 0; i < list.size(); ++i) {
            AnimatorCondition c;
            if (std::string e = ReadCondition(c, list[i], refs); !e.empty())
                return where + "condition " + std::to_string(i) + ": " + e;
            m.conditions.push_back(std::move(c));
        }
    }
    if (v.contains("exitTime")) {
        // The type test guards the conversion, since get<float> throws on a non-number. 0 is
        // accepted, -0.5 is refused.
        if (!v["exitTime"].is_number() || v["exitTime"].get<float>() < 0)
            return where + "\"exitTime\": " + JsonTypeError("a number of at least 0", v["exitTime"]);
        // The key's presence alone turns the exit time on, so "exitTime": 0 differs from leaving
        // it out.
        m.hasExitTime = true;
        m.exitTime = v["exitTime"].get<float>();
    }
    if (v.contains("canTransitionToSelf")) {
        if (!v["canTransitionToSelf"].is_boolean())
            return where + "\"canTransitionToSelf\": " + JsonTypeError("a boolean", v["canTransitionToSelf"]);
        m.canTransitionToSelf = v["canTransitionToSelf"].get<bool>();
    }
    // A transition with neither would have nothing to trigger it. An empty condition list passes
    // as long as an exit time is given.
    if (m.conditions.empty() && !m.hasExitTime) return where + "needs conditions or an exit time";
    return {};
}

nlohmann::json FieldCodec<AnimatorTransition>::Write(const AnimatorTransition& m) {
    // Created as an array so that no conditions are written as [], not as null, which Read would
    // refuse.
    nlohmann::json conditions = nlohmann::json::array();
    for (const AnimatorCondition& c : m.conditions)
        conditions.push_back({{"parameter", c.parameter},
                              {"mode", FieldCodec<AnimatorConditionMode>::Write(c.mode)},
                              {"threshold", c.threshold}});
    nlohmann::json out = {{"from", m.from}, {"to", m.to}, {"conditions", conditions}};
    // Left out when unused, because Read takes any "exitTime" key as switching it on.
    if (m.hasExitTime) out["exitTime"] = m.exitTime;
    if (m.canTransitionToSelf) out["canTransitionToSelf"] = true;
    return out;
}

}  // namespace marbo
