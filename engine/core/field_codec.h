/*
 * Picks, at compile time and by a field's C++ type, the functions that read, remap and write it; a
 * type with no specialisation does not compile, since the general template is only declared. Read
 * returns an empty string on success or an error text. Codecs build on each other: a list uses its
 * element's codec, a component handle reads its object through the object handle's codec, and both
 * event kinds share the persistent-call functions. Remap changes something only for handles,
 * events and lists that hold them.
 */
#pragma once
#include <cstdint>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/asset.h"
#include "engine/core/event.h"
#include "engine/core/game_object.h"
#include "engine/core/reflect.h"

namespace marbo {

/// How one kind of field value reads from data, remaps after a template copy and writes back.
/// Specialised below for every kind a component may declare.
template <class M, class = void>
struct FieldCodec;

std::string JsonTypeError(const char* expected, const nlohmann::json& got);
std::string ReadMethodArg(const nlohmann::json& v, MethodArg& out);
nlohmann::json WriteMethodArg(const MethodArg& a);
std::string ReadPersistentCalls(const nlohmann::json& v, RefResolver& refs, std::vector<PersistentCall>& out);
void RemapPersistentCalls(std::vector<PersistentCall>& calls, const IdRemap& remap);
nlohmann::json WritePersistentCalls(const std::vector<PersistentCall>& calls);
std::string ReadFloatArray(const nlohmann::json& v, float* out, int n, const char* what);

// Moves a handle from an original to its copy: the old id is looked up in `remap` and the new id
// is resolved through the registry. A handle whose id is not in the map keeps its target, so
// references to things outside the copied set stay as they were.
template <class H>
void RemapHandle(H& h, const IdRemap& remap) {
    auto it = remap.find(RemapKey(h.Id()));
    if (it == remap.end()) return;
    // The casts are unchecked, so an object's id must map to an object and a component's id to a
    // component of the handle's type. Going through Component* first lets the second cast adjust
    // the address if that base does not sit at the start of the type.
    if constexpr (std::is_same_v<H, Handle<GameObject>>)
        h = Handle<GameObject>(static_cast<GameObject*>(HandleRegistry::Get(it->second)));
    else
        h = H(static_cast<typename std::remove_pointer_t<decltype(h.Get())>*>(
            static_cast<Component*>(HandleRegistry::Get(it->second))));
}

template <>
struct FieldCodec<bool> {
    static std::string Read(bool& m, const nlohmann::json& v, RefResolver&) {
        if (!v.is_boolean()) return JsonTypeError("a boolean", v);
        m = v.get<bool>();
        return {};
    }
    static void Remap(bool&, const IdRemap&) {}
    static nlohmann::json Write(const bool& m) { return m; }
};

template <>
struct FieldCodec<int> {
    static std::string Read(int& m, const nlohmann::json& v, RefResolver&) {
        // A number written with a decimal point is refused, even 2.0, because the JSON library
        // stores it as a float.
        if (!v.is_number_integer()) return JsonTypeError("an integer", v);
        m = v.get<int>();
        return {};
    }
    static void Remap(int&, const IdRemap&) {}
    static nlohmann::json Write(const int& m) { return m; }
};

template <>
struct FieldCodec<uint32_t> {
    static std::string Read(uint32_t& m, const nlohmann::json& v, RefResolver&) {
        // Sign and range are tested in 64 bits before the narrowing read, which would otherwise
        // wrap: -1 would become 4294967295.
        if (!v.is_number_integer() || v.get<int64_t>() < 0 || v.get<int64_t>() > int64_t{UINT32_MAX})
            return JsonTypeError("an integer from 0 to 4294967295", v);
        m = v.get<uint32_t>();
        return {};
    }
    static void Remap(uint32_t&, const IdRemap&) {}
    static nlohmann::json Write(const uint32_t& m) { return m; }
};

template <>
struct FieldCodec<float> {
    static std::string Read(float& m, const nlohmann::json& v, RefResolver&) {
        // Whole numbers pass too, so 3 reads as 3.0.
        if (!v.is_number()) return JsonTypeError("a number", v);
        m = v.get<float>();
        return {};
    }
    static void Remap(float&, const IdRemap&) {}
    static nlohmann::json Write(const float& m) { return m; }
};

template <>
struct FieldCodec<std::string> {
    static std::string Read(std::string& m, const nlohmann::json& v, RefResolver&) {
        if (!v.is_string()) return JsonTypeError("a string", v);
        m = v.get<std::string>();
        return {};
    }
    static void Remap(std::string&, const IdRemap&) {}
    static nlohmann::json Write(const std::string& m) { return m; }
};

template <class V>
struct FieldCodec<V, std::enable_if_t<std::is_same_v<V, Vec2> || std::is_same_v<V, Vec3> || std::is_same_v<V, Vec4>>> {
    static std::string Read(V& m, const nlohmann::json& v, RefResolver&) {
        // Writes through the address of x, which relies on the components lying next to each other
        // as floats. A Vec3 takes exactly three numbers, and a bad entry leaves the earlier ones
        // already changed.
        return ReadFloatArray(v, &m.x, V::length(), "a list of numbers");
    }
    static void Remap(V&, const IdRemap&) {}
    static nlohmann::json Write(const V& m) {
        nlohmann::json a = nlohmann::json::array();
        for (int i = 0; i < V::length(); ++i) a.push_back(m[i]);
        return a;
    }
};

template <>
struct FieldCodec<Color> {
    /// Colours are [r, g, b] or [r, g, b, a] in 0..1, or "#rrggbb" / "#rrggbbaa".
    static std::string Read(Color& m, const nlohmann::json& v, RefResolver&);
    static void Remap(Color&, const IdRemap&) {}
    // The list form is written even for a colour read from "#rrggbb" text.
    static nlohmann::json Write(const Color& m) { return {m.r, m.g, m.b, m.a}; }
};

// A name's position in the table is the enumerator's value, so the names must follow the
// enumerators from 0 without gaps. Write indexes the table with the value, which must therefore be
// a named one.
template <class E>
struct FieldCodec<E, std::enable_if_t<std::is_enum_v<E> && HasEnumNames<E>::value>> {
    static std::string Read(E& m, const nlohmann::json& v, RefResolver&) {
        const auto& names = EnumNames<E>::names;
        if (v.is_string()) {
            for (size_t i = 0; i < names.size(); ++i)
                if (v.get<std::string>() == names[i]) {
                    m = static_cast<E>(i);
                    return {};
                }
            std::string all;
            for (const char* n : names) all += (all.empty() ? "" : ", ") + std::string(n);
            return "unknown value \"" + v.get<std::string>() + "\" (expected one of: " + all + ")";
        }
        // An index is accepted as well as a name: with three names, 0 to 2 pass and 3 is an error.
        // The negative test comes before the size_t read, where -1 would turn into a huge number.
        if (v.is_number_integer() && v.get<int>() >= 0 && v.get<size_t>() < names.size()) {
            m = static_cast<E>(v.get<int>());
            return {};
        }
        return JsonTypeError("an enumeration name", v);
    }
    static void Remap(E&, const IdRemap&) {}
    static nlohmann::json Write(const E& m) { return EnumNames<E>::names[static_cast<size_t>(m)]; }
};

template <>
struct FieldCodec<Handle<GameObject>> {
    /// An object path in the scene ("Canvas/Panel"), or null for none.
    static std::string Read(Handle<GameObject>& m, const nlohmann::json& v, RefResolver& refs);
    static void Remap(Handle<GameObject>& m, const IdRemap& r) { RemapHandle(m, r); }
    static nlohmann::json Write(const Handle<GameObject>& m);
};

template <class T>
struct FieldCodec<Handle<T>, std::enable_if_t<std::is_base_of_v<Component, T>>> {
    /// The path of the object that carries the component, or null for none.
    static std::string Read(Handle<T>& m, const nlohmann::json& v, RefResolver& refs) {
        Handle<GameObject> obj;
        // A bad path gives the same error as for a plain object handle. Null succeeds with an
        // empty `obj`, which then clears the field.
        if (std::string e = FieldCodec<Handle<GameObject>>::Read(obj, v, refs); !e.empty()) return e;
        if (!obj) {
            m = {};
            return {};
        }
        T* c = obj->GetComponent<T>();
        // The field is assigned only after the component is found, so this error leaves its old
        // value in place.
        if (!c) return "object \"" + v.get<std::string>() + "\" has no " + T::StaticType().name;
        m = Handle<T>(c);
        return {};
    }
    static void Remap(Handle<T>& m, const IdRemap& r) { RemapHandle(m, r); }
    static nlohmann::json Write(const Handle<T>& m) {
        return m ? nlohmann::json(m->gameObject().name) : nlohmann::json();
    }
};

template <class A>
struct FieldCodec<const A*, std::enable_if_t<std::is_base_of_v<Asset, A>>> {
    /// An asset by name, or null for none.
    static std::string Read(const A*& m, const nlohmann::json& v, RefResolver& refs) {
        if (v.is_null()) {
            m = nullptr;
            return {};
        }
        if (!v.is_string()) return JsonTypeError("an asset name", v);
        std::string err;
        const Asset* a = refs.FindAsset(A::StaticType().name, v.get<std::string>(), err);
        if (!a) return err;
        // The field is set before the type check, so an asset of the wrong type leaves it null and
        // not at its old value.
        m = dynamic_cast<const A*>(a);
        if (!m) return "asset \"" + v.get<std::string>() + "\" is not a " + A::StaticType().name;
        return {};
    }
    // The pointer is kept after a template copy, so the copy and its source refer to the same
    // asset.
    static void Remap(const A*&, const IdRemap&) {}
    static nlohmann::json Write(const A* m) { return m ? nlohmann::json(m->name) : nlohmann::json(); }
};

template <class T>
struct FieldCodec<std::vector<T>> {
    static std::string Read(std::vector<T>& m, const nlohmann::json& v, RefResolver& refs) {
        if (!v.is_array()) return JsonTypeError("a list", v);
        m.clear();
        // Items are read in place over default values. For a list of floats, [1, "x"] fails with
        // "item 1: expected a number, got string "x"", leaving item 0 set and item 1 at its
        // default. Nested lists add one prefix per level.
        m.resize(v.size());
        for (size_t i = 0; i < v.size(); ++i)
            if (std::string e = FieldCodec<T>::Read(m[i], v[i], refs); !e.empty())
                return "item " + std::to_string(i) + ": " + e;
        return {};
    }
    static void Remap(std::vector<T>& m, const IdRemap& r) {
        // Each item goes through its own codec, so handles inside lists, and lists of lists,
        // follow the copy too.
        for (T& t : m) FieldCodec<T>::Remap(t, r);
    }
    static nlohmann::json Write(const std::vector<T>& m) {
        nlohmann::json a = nlohmann::json::array();
        for (const T& t : m) a.push_back(FieldCodec<T>::Write(t));
        return a;
    }
};

template <>
struct FieldCodec<Event> {
    /// A list of bound listeners: {"target": path, "component": type, "method": name, "arg": value}.
    static std::string Read(Event& m, const nlohmann::json& v, RefResolver& refs) {
        // Replaces the scene-bound listeners only; listeners added at run time are neither cleared
        // here nor written by Write.
        return ReadPersistentCalls(v, refs, m.persistent);
    }
    static void Remap(Event& m, const IdRemap& r) { RemapPersistentCalls(m.persistent, r); }
    static nlohmann::json Write(const Event& m) { return WritePersistentCalls(m.persistent); }
};

// The data has the same form whatever A is, and the type of a constant is not compared with A. An
// entry whose "arg" is absent or null receives the invoked value, when MethodArg can hold an A.
template <class A>
struct FieldCodec<EventT<A>> {
    static std::string Read(EventT<A>& m, const nlohmann::json& v, RefResolver& refs) {
        return ReadPersistentCalls(v, refs, m.persistent);
    }
    static void Remap(EventT<A>& m, const IdRemap& r) { RemapPersistentCalls(m.persistent, r); }
    static nlohmann::json Write(const EventT<A>& m) { return WritePersistentCalls(m.persistent); }
};

}  // namespace marbo
