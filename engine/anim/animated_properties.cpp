/*
 * Keeps one process-wide table from a component type and property name to a setter that takes raw
 * floats. The two Register functions wrap typed setters into that common form and store them
 * through Put, and Find looks them up. Nothing here locks the table, so registration must not
 * overlap with lookups on other threads.
 */
#include "engine/anim/animated_properties.h"

#include <map>
#include <memory>
#include <utility>

namespace marbo {
namespace {
// Entries are never removed, so pointers handed out stay valid for the whole run.
std::map<std::pair<std::string, std::string>, std::unique_ptr<AnimatedProperty>, std::less<>>& Table() {
    // Built on the first call, so registering from another file's static initialiser works too.
    static std::map<std::pair<std::string, std::string>, std::unique_ptr<AnimatedProperty>, std::less<>>
        table;
    return table;
}

// Registering a pair again overwrites the entry in place, so pointers already returned by Find see
// the new size and setter.
void Put(std::string type, std::string property, int size,
         std::function<void(Component&, const float*)> set) {
    auto& slot = Table()[{std::move(type), std::move(property)}];
    if (!slot) slot = std::make_unique<AnimatedProperty>();
    slot->size = size;
    slot->set = std::move(set);
}
}  // namespace

void AnimatedProperties::RegisterFloat(std::string componentType, std::string property,
                                       std::function<void(Component&, float)> set) {
    Put(std::move(componentType), std::move(property), 1,
        [set = std::move(set)](Component& c, const float* v) { set(c, v[0]); });
}

void AnimatedProperties::RegisterColor(std::string componentType, std::string property,
                                       std::function<void(Component&, const Color&)> set) {
    Put(std::move(componentType), std::move(property), 4,
        [set = std::move(set)](Component& c, const float* v) {
            set(c, Color{v[0], v[1], v[2], v[3]});
        });
}

const AnimatedProperty* AnimatedProperties::Find(std::string_view componentType, std::string_view property) {
    auto it = Table().find(std::pair<std::string, std::string>(componentType, property));
    return it == Table().end() ? nullptr : it->second.get();
}

}  // namespace marbo
