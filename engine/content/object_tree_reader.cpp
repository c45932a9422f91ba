/*
 * Turns JSON object entries into game objects, owned either by a template or by the scene being
 * built. CreateObjects and CreateObject call each other down the tree, while AddComponents queues
 * component entries in m_pending. ReadFields must run once the whole tree exists: it works through
 * that queue and resolves references by way of FindObject and FindAsset. The queue points into the
 * JSON, so the documents passed in must stay alive and unchanged until ReadFields returns. The
 * first failure ends the walk and leaves the objects made so far in place.
 */
#include "engine/content/object_tree_reader.h"

#include <deque>

#include "engine/content/content.h"
#include "engine/content/generators.h"
#include "engine/core/game_object.h"
#include "engine/core/field_codec.h"
#include "engine/core/registry.h"
#include "engine/core/scene.h"

namespace marbo {
namespace {

// CreateObject refuses keys outside this list, so a misspelling such as "postion" is an error.
// "include" is absent because such an entry is handled before the key check.
const char* const kObjectKeys[] = {"name",  "tag",        "layer",    "active",   "position", "rotation",
                                   "scale", "components", "children", "prefab",   "generate", "override"};

bool IsObjectKey(const std::string& k) {
    for (const char* known : kObjectKeys)
        if (k == known) return true;
    return false;
}

// Counts parts open inside one another, not the parts in a scene: a chain of 8 is read and a ninth
// level is refused.
constexpr int kMaxIncludeDepth = 8;
// Objects nested deeper than this under one root are refused: the reader, copies of templates and
// transform updates walk the tree recursively.
constexpr int kMaxObjectDepth = 100;

std::string Join(const std::string& parent, const std::string& name) {
    return parent.empty() ? name : parent + "/" + name;
}

}  // namespace

ObjectTreeReader::ObjectTreeReader(std::string file, const Content& content, Prefab* prefab, Scene* scene)
    : m_file(std::move(file)), m_content(content), m_prefab(prefab), m_scene(scene) {}

// Returns false so that callers can return its result directly. Later messages are dropped, which
// keeps the one nearest the cause. An empty path leaves the object part out of the text.
bool ObjectTreeReader::Fail(const std::string& objectPath, const std::string& message) {
    if (m_error.empty())
        m_error = m_file + ": " + (objectPath.empty() ? "" : "object \"" + objectPath + "\": ") + message;
    return false;
}

bool ObjectTreeReader::CreateObjects(const nlohmann::json& entries, GameObject* parent,
                                     const std::string& parentPath) {
    if (!entries.is_array()) return Fail(parentPath, "\"objects\" or \"children\" must be a list");
    for (const nlohmann::json& e : entries)
        if (!CreateObject(e, parent, parentPath)) return false;
    return true;
}

// Makes one object and its subtree, at top level when parent is null. A "generate" or "include"
// entry makes no object of its own: the entries it stands for are read in its place, under the
// same parent.
bool ObjectTreeReader::CreateObject(const nlohmann::json& entry, GameObject* parent, const std::string& parentPath) {
    if (!entry.is_object()) return Fail(parentPath, "an object entry must be a JSON object");
    if (entry.contains("generate")) {
        nlohmann::json expanded;
        if (std::string e = RunGenerator(entry, expanded); !e.empty()) return Fail(parentPath, e);
        m_generated.push_back(std::move(expanded));
        return CreateObjects(m_generated.back(), parent, parentPath);
    }
    if (entry.contains("include")) {
        if (m_prefab) return Fail(parentPath, "parts are only included in scenes");
        if (!entry["include"].is_string() || entry.size() != 1)
            return Fail(parentPath, "an include entry is {\"include\": \"part\"} and nothing else");
        const std::string part = entry["include"].get<std::string>();
        const nlohmann::json* objects = m_content.FindPart(part);
        if (!objects) return Fail(parentPath, "no part \"" + part + "\"");
        // A part may include others; a part that includes itself would never end.
        if (++m_includeDepth > kMaxIncludeDepth)
            return Fail(parentPath, "parts include each other too deeply");
        const bool ok = CreateObjects(*objects, parent, parentPath);
        // Taken back once the part is read, so parts included side by side do not add up: ten in a
        // row each count as one level.
        --m_includeDepth;
        return ok;
    }
    for (const auto& [key, value] : entry.items())
        if (!IsObjectKey(key)) return Fail(Join(parentPath, entry.value("name", "?")), "unknown key \"" + key + "\"");
    if (entry.contains("name") && !entry["name"].is_string()) return Fail(parentPath, "\"name\" must be a string");

    GameObject* obj = nullptr;
    if (entry.contains("override")) {
        // Changes a child the object already has (one its template made) instead of adding one.
        if (!entry["override"].is_string()) return Fail(parentPath, "\"override\" must name a child");
        if (entry.contains("prefab")) return Fail(parentPath, "\"override\" and \"prefab\" cannot be combined");
        const std::string childName = entry["override"].get<std::string>();
        // Takes the first direct child with that name; a deeper one is reached by nesting
        // overrides through "children". A top-level entry has no parent to search, so its override
        // fails below.
        if (parent)
            for (Transform* child : parent->transform().children())
                if (child->gameObject().name == childName) {
                    obj = &child->gameObject();
                    break;
                }
        if (!obj) return Fail(parentPath, "no child \"" + childName + "\" to override");
        if (entry.contains("name")) obj->name = entry["name"].get<std::string>();
    } else if (entry.contains("prefab")) {
        if (m_prefab) return Fail(parentPath, "template instances are only allowed in scenes");
        if (!entry["prefab"].is_string()) return Fail(parentPath, "\"prefab\" must be a string");
        const std::string path = entry["prefab"].get<std::string>();
        const Prefab* p = m_content.FindPrefab(path);
        if (!p || !p->root()) return Fail(parentPath, "no template \"" + path + "\"");
        obj = GameObject::Instantiate(*p->root(), parent ? &parent->transform() : nullptr, false);
        // A top-level instance starts at the template root's own position; a "position" in the
        // entry still replaces it in ReadTransform.
        if (!parent) obj->transform().localPosition = p->root()->transform().localPosition;
        if (entry.contains("name")) obj->name = entry["name"].get<std::string>();
    } else {
        const std::string name = entry.value("name", "GameObject");
        obj = m_prefab ? m_prefab->CreateObject(name) : GameObject::Create(name);
        if (parent) obj->transform().SetParent(&parent->transform(), false);
    }
    const std::string path = Join(parentPath, obj->name);
    // Here and below the JSON type is tested before get<>(), which throws on a mismatch, so that a
    // wrong type ends in an error text.
    if (entry.contains("tag")) {
        if (!entry["tag"].is_string()) return Fail(path, "\"tag\" must be a string");
        obj->tag = entry["tag"].get<std::string>();
    }
    if (entry.contains("layer")) {
        if (!entry["layer"].is_number_integer() || entry["layer"].get<int>() < 0 || entry["layer"].get<int>() > 31)
            return Fail(path, "\"layer\" must be an integer from 0 to 31");
        obj->layer = entry["layer"].get<int>();
    }
    if (entry.contains("active")) {
        if (!entry["active"].is_boolean()) return Fail(path, "\"active\" must be true or false");
        obj->SetActive(entry["active"].get<bool>());
    }
    if (!ReadTransform(*obj, entry, path)) return false;
    if (entry.contains("components") && !AddComponents(*obj, entry["components"], path)) return false;
    if (entry.contains("children")) {
        // Top-level entries are at m_depth 0, so an object 100 levels down may exist but may not
        // have a "children" key, not even an empty list.
        if (m_depth >= kMaxObjectDepth)
            return Fail(path, "\"children\" nested deeper than " + std::to_string(kMaxObjectDepth) + " levels");
        ++m_depth;
        const bool ok = CreateObjects(entry["children"], obj, path);
        --m_depth;
        if (!ok) return false;
    }
    return true;
}

// Keys that are absent leave the object's values alone, so a template instance or an overridden
// child keeps what it had.
bool ObjectTreeReader::ReadTransform(GameObject& obj, const nlohmann::json& entry, const std::string& path) {
    // Yields true for an absent key. ReadFloatArray fills three floats starting at out.x, which
    // relies on Vec3 storing x, y and z side by side.
    auto vec3 = [&](const char* key, Vec3& out) {
        if (!entry.contains(key)) return true;
        const std::string e = ReadFloatArray(entry[key], &out.x, 3, "a list of numbers");
        return e.empty() || Fail(path, std::string("\"") + key + "\": " + e);
    };
    Transform& t = obj.transform();
    Vec3 euler = t.localEulerAngles();
    if (!vec3("position", t.localPosition) || !vec3("scale", t.localScale) || !vec3("rotation", euler)) return false;
    if (entry.contains("rotation")) t.SetLocalEulerAngles(euler);
    return true;
}

bool ObjectTreeReader::AddComponents(GameObject& obj, const nlohmann::json& list, const std::string& path) {
    if (!list.is_array()) return Fail(path, "\"components\" must be a list");
    // Taken before anything is attached, so the search below covers what the object already had.
    // If it had one A and the list names A twice, both entries change that A, and the second wins
    // where they overlap.
    const size_t before = obj.components().size();
    for (const nlohmann::json& c : list) {
        if (!c.is_object() || !c.contains("type") || !c["type"].is_string())
            return Fail(path, "a component entry needs a \"type\"");
        const std::string type = c["type"].get<std::string>();
        const TypeRegistry::ComponentEntry* reg = TypeRegistry::FindComponent(type);
        if (!reg) return Fail(path, "unknown component \"" + type + "\"");
        // Types match by the address of their TypeInfo, so a derived type does not stand in for
        // its base. The scan runs on after a match: among several of the type, the last is
        // changed.
        Component* target = nullptr;
        // On a template instance, an entry of a type the template has already overrides its fields; two
        // entries of one type in one list make two components (a solid box and a trigger box, say).
        for (size_t i = 0; i < before; ++i)
            if (&obj.components()[i]->Type() == reg->type) target = obj.components()[i].get();
        if (!target) target = obj.AttachComponent(reg->create());
        m_pending.push_back({target, path, &c});
    }
    return true;
}

bool ObjectTreeReader::ReadFields() {
    for (const PendingComponent& p : m_pending) {
        const TypeInfo& type = p.component->Type();
        // nlohmann::json keeps object keys sorted, so fields are read in alphabetical order,
        // whatever their order in the file.
        for (const auto& [key, value] : p.entry->items()) {
            if (key == "type") continue;
            const std::string where = "component \"" + type.name + "\", field \"" + key + "\": ";
            // This flag belongs to Component itself and goes through SetEnabled, which can notify
            // the world; a plain field write would not.
            if (key == "enabled") {
                if (!value.is_boolean()) return Fail(p.objectPath, where + "expected true or false");
                p.component->SetEnabled(value.get<bool>());
                continue;
            }
            const FieldBase* field = type.FindField(key);
            if (!field) return Fail(p.objectPath, "component \"" + type.name + "\": unknown field \"" + key + "\"");
            // Casting to void* gives the start of the most derived object, which can differ from
            // the Component address. Passing the reader itself lets a field resolve references
            // through it.
            const std::string e = field->Read(dynamic_cast<void*>(p.component), value, *this);
            if (!e.empty()) return Fail(p.objectPath, where + e);
        }
    }
    return true;
}

std::vector<GameObject*> ObjectTreeReader::Roots() const {
    if (m_prefab) return m_prefab->root() ? std::vector<GameObject*>{m_prefab->root()} : std::vector<GameObject*>{};
    return m_scene->GetRootGameObjects();
}

// Tries a path from a root, then a path below the template's root, then a bare name anywhere. In a
// template with root "Player", both "Player/Hand/Tip" and "Hand/Tip" reach the same object.
GameObject* ObjectTreeReader::FindObject(std::string_view path, std::string& error) {
    const std::vector<GameObject*> roots = Roots();
    const size_t slash = path.find('/');
    const std::string_view head = path.substr(0, slash);
    for (GameObject* r : roots) {
        if (r->name != head) continue;
        if (slash == std::string_view::npos) return r;
        if (Transform* t = r->transform().Find(path.substr(slash + 1))) return &t->gameObject();
    }
    if (m_prefab && !roots.empty())
        if (Transform* t = roots.front()->transform().Find(path)) return &t->gameObject();
    // A bare name may also name an object anywhere, when only one object carries it.
    if (slash == std::string_view::npos) {
        // Gathers matches from the whole tree, since a second one makes the name ambiguous. A root
        // with this name was already returned above, whatever lies deeper.
        std::vector<GameObject*> matches;
        std::deque<GameObject*> open(roots.begin(), roots.end());
        while (!open.empty()) {
            GameObject* o = open.front();
            open.pop_front();
            if (o->name == path) matches.push_back(o);
            for (Transform* c : o->transform().children()) open.push_back(&c->gameObject());
        }
        if (matches.size() == 1) return matches.front();
        if (matches.size() > 1) {
            error = "object name \"" + std::string(path) + "\" is ambiguous: give its path";
            return nullptr;
        }
    }
    error = "no object \"" + std::string(path) + "\"";
    return nullptr;
}

const Asset* ObjectTreeReader::FindAsset(std::string_view type, std::string_view name, std::string& error) {
    if (type == "Prefab") {
        if (const Prefab* p = m_content.FindPrefab(name)) return p;
        error = "no template \"" + std::string(name) + "\"";
        return nullptr;
    }
    if (const Asset* a = m_content.FindAsset(type, name)) return a;
    error = "no " + std::string(type) + " asset named \"" + std::string(name) + "\"";
    return nullptr;
}

}  // namespace marbo
