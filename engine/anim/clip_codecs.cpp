/*
 * Converts animation curves and events between JSON and their structs, and reads whole asset
 * entries field by field. A curve settles its property before its keys, because the number of
 * values in a key and its stepping depend on what the curve drives. Reading reports errors as
 * text, each level adding its own place in front, so a message leads from field to curve to key.
 * Within one curve or event the first error ends the reading, while ReadAssetFields carries on and
 * collects problems from the other fields.
 */
#include "engine/anim/clip_codecs.h"

namespace marbo {
namespace {

// The accepted form follows `curve.size`: one number or boolean, a colour for four, a list
// otherwise.
std::string ReadKeyValue(const AnimationCurve& curve, const nlohmann::json& v, AnimationKey& key,
                         RefResolver& refs) {
    // true becomes 1 and false 0, and only for single-value curves. JSON booleans are not numbers,
    // so without this branch the number test below would refuse them.
    if (v.is_boolean()) {
        if (curve.size != 1)
            return JsonTypeError(("a list of " + std::to_string(curve.size) + " numbers").c_str(), v);
        key.value[0] = v.get<bool>() ? 1.f : 0.f;
        return {};
    }
    if (curve.size == 4) {
        Color c;
        if (std::string e = FieldCodec<Color>::Read(c, v, refs); !e.empty()) return e;
        key.value = {c.r, c.g, c.b, c.a};
        return {};
    }
    if (curve.size == 1) {
        if (!v.is_number()) return JsonTypeError("a number", v);
        key.value[0] = v.get<float>();
        return {};
    }
    return ReadFloatArray(v, key.value.data(), curve.size, "a list of numbers");
}

std::string ReadKeys(AnimationCurve& m, const nlohmann::json& keys, bool stepAll, RefResolver& refs) {
    if (!keys.is_array() || keys.empty()) return "\"keys\" must be a non-empty list";
    m.keys.clear();
    for (size_t i = 0; i < keys.size(); ++i) {
        const nlohmann::json& k = keys[i];
        const std::string where = "key " + std::to_string(i) + ": ";
        if (std::string e = CheckObjectKeys(k, {"t", "v", "step"}); !e.empty()) return where + e;
        if (!k.contains("t") || !k["t"].is_number()) return where + "needs a time \"t\" in seconds";
        if (!k.contains("v")) return where + "needs a value \"v\"";
        AnimationKey key;
        key.time = k["t"].get<float>();
        if (key.time < 0) return where + "time is negative";
        // Equal times are allowed, so a value can jump: times 0, 1, 1 pass, while 0, 1, 0.5 fail
        // at key 2.
        if (!m.keys.empty() && key.time < m.keys.back().time) return where + "keys are not in time order";
        if (std::string e = ReadKeyValue(m, k["v"], key, refs); !e.empty()) return where + e;
        // Stepping can only be added: a key's "step": false does not undo the curve's "step":
        // true, and Active keys step regardless.
        key.step = stepAll || m.target == CurveTarget::Active;
        if (k.contains("step")) {
            if (!k["step"].is_boolean()) return where + JsonTypeError("a boolean", k["step"]);
            key.step = key.step || k["step"].get<bool>();
        }
        m.keys.push_back(key);
    }
    return {};
}

}  // namespace

std::string CheckObjectKeys(const nlohmann::json& object, std::initializer_list<const char*> allowed) {
    if (!object.is_object()) return JsonTypeError("an object", object);
    for (const auto& [key, value] : object.items()) {
        bool known = false;
        // `key` is a std::string, so this compares text and not pointers.
        for (const char* a : allowed) known = known || key == a;
        if (!known) return "unknown field \"" + key + "\"";
    }
    return {};
}

// Fields absent from the entry keep the values the asset already has. A missing "type" is
// accepted; a wrong one is reported, and the other fields are still read.
std::vector<std::string> ReadAssetFields(Asset& asset, const nlohmann::json& entry, RefResolver& refs) {
    std::vector<std::string> problems;
    if (!entry.is_object()) return {JsonTypeError("an object", entry)};
    const TypeInfo& type = asset.Type();
    for (const auto& [key, value] : entry.items()) {
        if (key == "name") continue;
        if (key == "type") {
            if (!value.is_string() || value.get<std::string>() != type.name)
                problems.push_back("\"type\" should be \"" + type.name + "\"");
            continue;
        }
        const FieldBase* f = type.FindField(key);
        if (!f) {
            problems.push_back(type.name + ": unknown field \"" + key + "\"");
            continue;
        }
        // dynamic_cast to void* yields the start of the complete object, the address the field
        // casts back from; a plain Asset pointer could differ from it under multiple inheritance.
        if (std::string e = f->Read(dynamic_cast<void*>(&asset), value, refs); !e.empty())
            problems.push_back("field \"" + key + "\": " + e);
    }
    return problems;
}

std::string FieldCodec<AnimationCurve>::Read(AnimationCurve& m, const nlohmann::json& v, RefResolver& refs) {
    if (std::string e = CheckObjectKeys(v, {"path", "component", "property", "keys", "step"}); !e.empty())
        return e;
    // Clears whatever the target held, so optional fields missing from the entry end up at their
    // defaults.
    m = AnimationCurve{};
    // Types are tested first because json's value() throws when a field exists but is not a
    // string.
    for (const char* name : {"path", "component", "property"}) {
        if (!v.contains(name)) continue;
        if (!v[name].is_string())
            return std::string("\"") + name + "\": " + JsonTypeError("a string", v[name]);
    }
    m.path = v.value("path", "");
    m.component = v.value("component", "");
    m.property = v.value("property", "");
    const std::string where = "curve \"" + m.path + (m.path.empty() ? "" : ":") + m.property + "\": ";
    // Must come before ReadKeys, which relies on the curve's `size` and `target`.
    if (std::string e = m.ResolveProperty(); !e.empty()) return where + e;
    bool stepAll = false;
    if (v.contains("step")) {
        if (!v["step"].is_boolean()) return where + "\"step\": " + JsonTypeError("a boolean", v["step"]);
        stepAll = v["step"].get<bool>();
    }
    if (!v.contains("keys")) return where + "needs \"keys\"";
    if (std::string e = ReadKeys(m, v["keys"], stepAll, refs); !e.empty()) return where + e;
    return {};
}

// A curve-wide "step" is not written as such; it comes out as "step": true on each key, which
// reads back the same.
nlohmann::json FieldCodec<AnimationCurve>::Write(const AnimationCurve& m) {
    nlohmann::json keys = nlohmann::json::array();
    for (const AnimationKey& k : m.keys) {
        nlohmann::json value;
        if (m.size == 1)
            value = k.value[0];
        else
            for (int i = 0; i < m.size; ++i) value.push_back(k.value[size_t(i)]);
        nlohmann::json key = {{"t", k.time}, {"v", value}};
        // Left out for Active curves, since reading sets it for them anyway.
        if (k.step && m.target != CurveTarget::Active) key["step"] = true;
        keys.push_back(key);
    }
    nlohmann::json out = {{"path", m.path}, {"property", m.property}, {"keys", keys}};
    if (!m.component.empty()) out["component"] = m.component;
    return out;
}

std::string FieldCodec<AnimationEvent>::Read(AnimationEvent& m, const nlohmann::json& v, RefResolver&) {
    if (std::string e = CheckObjectKeys(v, {"t", "function", "arg"}); !e.empty()) return e;
    if (!v.contains("t") || !v["t"].is_number()) return "an event needs a time \"t\" in seconds";
    if (!v.contains("function") || !v["function"].is_string() || v["function"].get<std::string>().empty())
        return "an event needs a \"function\" name";
    m.time = v["t"].get<float>();
    if (m.time < 0) return "event time is negative";
    m.function = v["function"].get<std::string>();
    // Reset first, so an event without "arg" holds monostate, which Write takes as the sign to
    // leave "arg" out.
    m.arg = {};
    if (v.contains("arg"))
        if (std::string e = ReadMethodArg(v["arg"], m.arg); !e.empty())
            return "event \"" + m.function + "\": " + e;
    return {};
}

nlohmann::json FieldCodec<AnimationEvent>::Write(const AnimationEvent& m) {
    nlohmann::json out = {{"t", m.time}, {"function", m.function}};
    if (!std::holds_alternative<std::monostate>(m.arg)) out["arg"] = WriteMethodArg(m.arg);
    return out;
}

}  // namespace marbo
