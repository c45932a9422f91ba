/*
 * Copies an object tree in two passes and switches the copy on last. The first pass creates each
 * object, clones its components and records which new id replaces which old one; the second uses
 * that map to redirect references held in reflected fields. CopyInactive then places the root, and
 * both Instantiate overloads finish with SetActive. Prefab::CreateObject makes the scene-less
 * objects that serve as templates.
 */
#include <functional>

#include "engine/core/asset.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"

namespace marbo {
namespace {

void CopyInto(const GameObject& src, GameObject& dst, IdRemap& remap, std::vector<Component*>& copies) {
    dst.tag = src.tag;
    dst.layer = src.layer;
    dst.transform().localPosition = src.transform().localPosition;
    dst.transform().localRotation = src.transform().localRotation;
    dst.transform().localScale = src.transform().localScale;
    // The key packs index and generation into 64 bits, so index 5 with generation 2 becomes (5 <<
    // 32) | 2.
    remap[RemapKey(src.HandleId())] = dst.HandleId();
    for (const auto& c : src.components()) {
        Component* copy = dst.AttachComponent(c->Clone());
        remap[RemapKey(c->HandleId())] = copy->HandleId();
        copies.push_back(copy);
    }
}

}  // namespace

// The null scene marks the object as a template; the prefab's own list owns it.
GameObject* Prefab::CreateObject(std::string n) {
    m_objects.push_back(std::unique_ptr<GameObject>(new GameObject(std::move(n), nullptr)));
    return m_objects.back().get();
}

GameObject* GameObject::CopyInactive(const GameObject& original, Transform* parent, bool worldPositionStays) {
    IdRemap remap;
    std::vector<Component*> copies;
    // The copy is built inactive, so its components get their first steps only once every reference is set.
    std::function<GameObject*(const GameObject&, GameObject*)> copyTree = [&](const GameObject& src,
                                                                              GameObject* dstParent) {
        GameObject* dst = Create(src.name);
        // Only the root is forced off. Descendants keep their own flag, since an inactive root
        // already makes them inactive in the hierarchy.
        dst->m_activeSelf = dstParent ? src.m_activeSelf : false;
        if (dstParent) {
            // Both directions of the link are set by hand, so OnParentChanged is not called from
            // here.
            dst->transform().m_parent = &dstParent->transform();
            dstParent->transform().m_children.push_back(&dst->transform());
        }
        CopyInto(src, *dst, remap, copies);
        for (const Transform* child : src.transform().children()) copyTree(child->gameObject(), dst);
        return dst;
    };
    GameObject* root = copyTree(original, nullptr);
    // Waits until the whole tree exists, because a component may refer to an object copied after
    // it. The dynamic_cast to void* yields the address of the complete object, whatever the offset
    // of its Component base.
    for (Component* c : copies)
        for (const auto& f : c->Type().fields) f->Remap(dynamic_cast<void*>(c), remap);

    const Vec3 worldPos = original.transform().position();
    const Quat worldRot = original.transform().rotation();
    if (parent) {
        root->transform().m_parent = parent;
        parent->m_children.push_back(&root->transform());
        if (Scene* s = parent->gameObject().m_scene) World::Current()->MoveToScene(*root, *s);
        if (worldPositionStays) {
            root->transform().SetPosition(worldPos);
            root->transform().SetRotation(worldRot);
        }
    } else if (original.m_scene) {
        // Without a parent, local and world values coincide. An original at local x 1 under an
        // unrotated, unscaled parent at x 10 gives a copy at x 11. A template without a scene
        // keeps the local values copied earlier.
        root->transform().localPosition = worldPos;
        root->transform().localRotation = worldRot;
    }
    return root;
}

GameObject* GameObject::Instantiate(const GameObject& original, Transform* parent, bool worldPositionStays) {
    GameObject* copy = CopyInactive(original, parent, worldPositionStays);
    // Takes the original's own flag, not its state in the hierarchy. For an inactive original this
    // changes nothing and the copy stays off.
    copy->SetActive(original.m_activeSelf);
    return copy;
}

GameObject* GameObject::Instantiate(const GameObject& original, const Vec3& position, const Quat& rotation,
                                    Transform* parent) {
    GameObject* copy = CopyInactive(original, parent, false);
    // The pose is set before activation, so the components' first steps already see it.
    copy->transform().SetPosition(position);
    copy->transform().SetRotation(rotation);
    copy->SetActive(original.m_activeSelf);
    return copy;
}

}  // namespace marbo
