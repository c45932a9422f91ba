/*
 * Sets text and visibility on scene objects without knowing their widget class, by asking each
 * component's reflected type what it offers.
 */
#include "game/core/ui_text.h"

#include <nlohmann/json.hpp>

#include "engine/core/reflect.h"

namespace marbo::game {
namespace {

// A plain text value refers to nothing, so looking anything up is an error.
class NoRefs : public RefResolver {
  public:
    GameObject* FindObject(std::string_view, std::string& error) override {
        error = "text cannot refer to objects";
        return nullptr;
    }
    const Asset* FindAsset(std::string_view, std::string_view, std::string& error) override {
        error = "text cannot refer to assets";
        return nullptr;
    }
};

}  // namespace

bool SetUiText(const Handle<GameObject>& target, const std::string& text) {
    GameObject* object = target.Get();
    if (!object) return false;
    for (const auto& c : object->components()) {
        const TypeInfo& type = c->Type();
        // Both lookups run per component, so a "text" field on an earlier component wins over
        // "SetText" on a later one.
        if (const MethodInfo* m = type.FindMethod("SetText")) {
            m->invoke(*c, MethodArg(text));
            return true;
        }
        if (const FieldBase* f = type.FindField("text")) {
            NoRefs refs;
            // The cast yields the address of the complete object, which can differ from the base
            // pointer. A non-empty result is an error, and the loop moves on to the next
            // component.
            if (f->Read(dynamic_cast<void*>(c.get()), nlohmann::json(text), refs).empty()) return true;
        }
    }
    return false;
}

void SetObjectActive(const Handle<GameObject>& target, bool active) {
    if (GameObject* object = target.Get()) object->SetActive(active);
}

}  // namespace marbo::game
