/*
 * Holds the name tables for component and asset types and the lookups into them, along with field
 * and method lookup on TypeInfo. Lookups return nullptr for an unknown name.
 */
#include "engine/core/registry.h"

#include "engine/core/game_object.h"
#include "engine/core/type_builder.h"
#include "engine/core/world.h"

namespace marbo {

// A function-local static is built on first use, so registration works whatever the order of
// static initialisers. std::less<> lets find take a string_view without building a string.
std::map<std::string, TypeRegistry::ComponentEntry, std::less<>>& TypeRegistry::Components() {
    static std::map<std::string, ComponentEntry, std::less<>> m;
    return m;
}

std::map<std::string, TypeRegistry::AssetEntry, std::less<>>& TypeRegistry::Assets() {
    static std::map<std::string, AssetEntry, std::less<>> m;
    return m;
}

const TypeRegistry::ComponentEntry* TypeRegistry::FindComponent(std::string_view name) {
    auto it = Components().find(name);
    return it == Components().end() ? nullptr : &it->second;
}

const TypeRegistry::AssetEntry* TypeRegistry::FindAsset(std::string_view name) {
    auto it = Assets().find(name);
    return it == Assets().end() ? nullptr : &it->second;
}

const FieldBase* TypeInfo::FindField(std::string_view field) const {
    for (const auto& f : fields)
        if (f->name() == field) return f.get();
    return nullptr;
}

const MethodInfo* TypeInfo::FindMethod(std::string_view method) const {
    for (const MethodInfo& m : methods)
        if (m.name == method) return &m;
    return nullptr;
}

MARBO_DEFINE_TYPE(Prefab)

Prefab::Prefab() = default;
// Runs before m_objects is destroyed, so the World call decides the order in which the objects go.
Prefab::~Prefab() { World::FreeChildrenFirst(m_objects); }

}  // namespace marbo
