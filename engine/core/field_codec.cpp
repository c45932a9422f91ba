/*
 * Converts JSON to and from colours, object handles and scene-bound listeners. Readers return an
 * empty string on success and an error text otherwise, and callers pass that text up, sometimes
 * with a prefix saying where it arose. Listener entries are resolved fully while reading, so a
 * wrong object, component or operation name fails the read and does not wait for an invoke.
 */
#include "engine/core/field_codec.h"

#include <cstdio>

#include "engine/core/registry.h"

namespace marbo {

std::string JsonTypeError(const char* expected, const nlohmann::json& got) {
    std::string shown = got.dump();
    // Text over 40 bytes keeps its first 37 plus three dots, so the excerpt never exceeds 40.
    if (shown.size() > 40) shown = shown.substr(0, 37) + "...";
    return std::string("expected ") + expected + ", got " + got.type_name() + " " + shown;
}

std::string ReadFloatArray(const nlohmann::json& v, float* out, int n, const char* what) {
    if (!v.is_array() || static_cast<int>(v.size()) != n)
        return JsonTypeError((std::string(what) + " of length " + std::to_string(n)).c_str(), v);
    // Numbers are stored as they pass, so a bad third entry leaves the first two already written;
    // `out` must have room for n floats.
    for (int i = 0; i < n; ++i) {
        if (!v[i].is_number()) return JsonTypeError("a number", v[i]);
        out[i] = v[i].get<float>();
    }
    return {};
}

std::string FieldCodec<Color>::Read(Color& m, const nlohmann::json& v, RefResolver&) {
    if (v.is_string()) {
        const std::string s = v.get<std::string>();
        // Alpha starts at 255 for the six-digit form: "#ff8000" gives 255, 128, 0 and 255.
        unsigned r = 0, g = 0, b = 0, a = 255;
        if ((s.size() == 7 || s.size() == 9) && s[0] == '#' &&
            std::sscanf(s.c_str() + 1, "%2x%2x%2x", &r, &g, &b) == 3 &&
            (s.size() == 7 || std::sscanf(s.c_str() + 7, "%2x", &a) == 1)) {
            m = Color::FromBytes(int(r), int(g), int(b), int(a));
            return {};
        }
        return "expected a colour \"#rrggbb\" or \"#rrggbbaa\", got \"" + s + "\"";
    }
    if (v.is_array() && (v.size() == 3 || v.size() == 4)) {
        // The fourth entry stays 1 when the list has three numbers. Reading into a local array
        // leaves `m` unchanged if an entry fails.
        float c[4] = {1, 1, 1, 1};
        if (std::string e = ReadFloatArray(v, c, static_cast<int>(v.size()), "a colour"); !e.empty()) return e;
        m = {c[0], c[1], c[2], c[3]};
        return {};
    }
    return JsonTypeError("a colour", v);
}

std::string FieldCodec<Handle<GameObject>>::Read(Handle<GameObject>& m, const nlohmann::json& v, RefResolver& refs) {
    if (v.is_null()) {
        m = {};
        return {};
    }
    if (!v.is_string()) return JsonTypeError("an object path", v);
    std::string err;
    GameObject* o = refs.FindObject(v.get<std::string>(), err);
    if (!o) return err;
    m = Handle<GameObject>(o);
    return {};
}

nlohmann::json FieldCodec<Handle<GameObject>>::Write(const Handle<GameObject>& m) {
    // A handle that tests false is written as null, which Read turns back into an empty handle.
    return m ? nlohmann::json(m->name) : nlohmann::json();
}

std::string ReadMethodArg(const nlohmann::json& v, MethodArg& out) {
    // Integers must be tested before numbers in general, because is_number() accepts both: 3 is
    // kept as an int, 3.5 as a float.
    if (v.is_null()) out = std::monostate{};
    else if (v.is_boolean()) out = v.get<bool>();
    else if (v.is_number_integer()) out = v.get<int>();
    else if (v.is_number()) out = v.get<float>();
    else if (v.is_string()) out = v.get<std::string>();
    else return JsonTypeError("a constant argument", v);
    return {};
}

nlohmann::json WriteMethodArg(const MethodArg& a) {
    return std::visit(
        [](const auto& x) -> nlohmann::json {
            if constexpr (std::is_same_v<std::decay_t<decltype(x)>, std::monostate>) return nullptr;
            else return x;
        },
        a);
}

std::string ReadPersistentCalls(const nlohmann::json& v, RefResolver& refs, std::vector<PersistentCall>& out) {
    if (!v.is_array()) return JsonTypeError("a list of listeners", v);
    // The old list is dropped once the value is known to be an array. An error at listener 2
    // leaves listeners 0 and 1 in `out`.
    out.clear();
    for (size_t i = 0; i < v.size(); ++i) {
        const nlohmann::json& l = v[i];
        const std::string at = "listener " + std::to_string(i) + ": ";
        if (!l.is_object() || !l.contains("target") || !l.contains("component") || !l.contains("method") ||
            !l["target"].is_string() || !l["component"].is_string() || !l["method"].is_string())
            return at + "expected {\"target\", \"component\", \"method\"[, \"arg\"]}";
        std::string err;
        GameObject* target = refs.FindObject(l["target"].get<std::string>(), err);
        if (!target) return at + err;
        const std::string type = l["component"].get<std::string>();
        const TypeRegistry::ComponentEntry* entry = TypeRegistry::FindComponent(type);
        if (!entry) return at + "unknown component \"" + type + "\"";
        Component* comp = nullptr;
        // Types are compared by address and the loop runs on after a match, so the last of several
        // components of that type is bound.
        for (const auto& c : target->components())
            if (&c->Type() == entry->type) comp = c.get();
        if (!comp) return at + "object \"" + target->name + "\" has no " + type;
        const std::string method = l["method"].get<std::string>();
        // Checked here because InvokePersistent only logs a warning when the operation is missing.
        if (!entry->type->FindMethod(method)) return at + type + " has no operation \"" + method + "\"";
        PersistentCall call{Handle<Component>(comp), method, {}};
        if (l.contains("arg"))
            if (std::string e = ReadMethodArg(l["arg"], call.arg); !e.empty()) return at + e;
        out.push_back(std::move(call));
    }
    return {};
}

void RemapPersistentCalls(std::vector<PersistentCall>& calls, const IdRemap& remap) {
    for (PersistentCall& c : calls) RemapHandle(c.target, remap);
}

nlohmann::json WritePersistentCalls(const std::vector<PersistentCall>& calls) {
    nlohmann::json a = nlohmann::json::array();
    for (const PersistentCall& c : calls) {
        // A target that no longer resolves still gets an entry, with empty names, so the written
        // list keeps its length and order.
        Component* t = c.target.Get();
        a.push_back({{"target", t ? t->gameObject().name : ""},
                     {"component", t ? t->Type().name : ""},
                     {"method", c.method},
                     {"arg", WriteMethodArg(c.arg)}});
    }
    return a;
}

}  // namespace marbo
