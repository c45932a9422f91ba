#pragma once
#include <array>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/math.h"

namespace marbo {

class Component;
class GameObject;
class Asset;

/// Resolves names in data files: objects by path in the scene being loaded, assets by type and name.
class RefResolver {
public:
    virtual ~RefResolver() = default;
    /// The object at a path such as "Canvas/WinPanel"; nullptr and an error text when absent.
    virtual GameObject* FindObject(std::string_view path, std::string& error) = 0;
    virtual const Asset* FindAsset(std::string_view type, std::string_view name, std::string& error) = 0;
};

/// Maps handle ids of a copied template's objects and components to their copies.
using IdRemap = std::unordered_map<uint64_t, HandleRegistry::Id>;
inline uint64_t RemapKey(HandleRegistry::Id id) { return (uint64_t(id.index) << 32) | id.generation; }

/// Names of an enumeration's values, in value order: specialise with MARBO_ENUM.
template <class E>
struct EnumNames;

#define MARBO_ENUM(E, ...)                                                 \
    template <>                                                            \
    struct marbo::EnumNames<E> {                                           \
        static constexpr std::array<const char*, std::size({__VA_ARGS__})> \
            names = {__VA_ARGS__};                                         \
    }

template <class E, class = void>
struct HasEnumNames : std::false_type {};
template <class E>
struct HasEnumNames<E, std::void_t<decltype(EnumNames<E>::names)>> : std::true_type {};

/// A constant argument a scene binds to a listener, as button wiring passes one.
using MethodArg = std::variant<std::monostate, bool, int, float, std::string>;

/// One declared field of a component or asset type: reads itself from data and remaps copied references.
class FieldBase {
public:
    explicit FieldBase(std::string name) : m_name(std::move(name)) {}
    virtual ~FieldBase() = default;
    const std::string& name() const { return m_name; }
    /// Reads the value into the object; returns an error text, empty on success.
    virtual std::string Read(void* owner, const nlohmann::json& value, RefResolver& refs) const = 0;
    /// Points references into a copied template at the copies.
    virtual void Remap(void* owner, const IdRemap& remap) const = 0;
    /// The current value as data (for inspection and for saving authored data).
    virtual nlohmann::json Write(const void* owner) const = 0;

private:
    std::string m_name;
};

/// A public operation of a component callable from scene wiring, optionally with one constant argument.
struct MethodInfo {
    std::string name;
    std::function<void(Component&, const MethodArg&)> invoke;
};

/// Reflection record of a component or asset type.
/// The per-frame steps of a component, as bits of TypeInfo::steps.
enum StepBit : unsigned { kStepFixedUpdate = 1u, kStepUpdate = 2u, kStepLateUpdate = 4u, kStepOnGUI = 8u };

struct TypeInfo {
    std::string name;
    std::vector<std::unique_ptr<FieldBase>> fields;
    std::vector<MethodInfo> methods;
    /// Where the type's components step among others: lower orders get Start, FixedUpdate, Update and
    /// LateUpdate first; equal orders keep object creation order. 0 unless the type says otherwise.
    int executionOrder = 0;
    /// The per-frame steps (StepBit) the type overrides; the world calls only those. All of them unless
    /// the type was defined with MARBO_DEFINE_TYPE, which finds out.
    unsigned steps = ~0u;
    const FieldBase* FindField(std::string_view field) const;
    const MethodInfo* FindMethod(std::string_view method) const;
};

}  // namespace marbo
