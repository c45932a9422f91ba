/*
 * Maps type names to a reflection record and a factory, so that code holding only a name can build
 * the object. Registration fills the two maps, and the Find functions read them.
 */
#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/asset.h"
#include "engine/core/component.h"

namespace marbo {

/// Component and asset types known to scene and data files, by name.
class TypeRegistry {
public:
    // Entries live in std::map nodes, so a pointer from FindComponent stays valid while further
    // types are registered.
    struct ComponentEntry {
        const TypeInfo* type;
        std::function<std::unique_ptr<Component>()> create;
    };
    struct AssetEntry {
        const TypeInfo* type;
        std::function<std::unique_ptr<Asset>()> create;
    };

    template <class T>
    static void RegisterComponent() {
        // The key is the name in the type's own record; registering the same name again replaces
        // the entry. T must be default-constructible.
        Components()[T::StaticType().name] = {&T::StaticType(), [] { return std::make_unique<T>(); }};
    }
    template <class T>
    static void RegisterAsset() {
        Assets()[T::StaticType().name] = {&T::StaticType(), [] { return std::make_unique<T>(); }};
    }
    static const ComponentEntry* FindComponent(std::string_view name);
    static const AssetEntry* FindAsset(std::string_view name);
    static std::map<std::string, ComponentEntry, std::less<>>& Components();
    static std::map<std::string, AssetEntry, std::less<>>& Assets();
};

}  // namespace marbo
