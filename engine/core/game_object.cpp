/*
 * Creates, activates, searches and retires scene objects, leaving the running side of each change
 * to the current World. Create hands a new object to the World along with its target scene, while
 * the constructor and destructor keep the handle slots in step with the object's lifetime.
 * SetActive and OnParentChanged compare the effective active state before and after a change and
 * call Activate or Deactivate only when it flipped. An object without a scene is a template: it is
 * never active, and Destroy refuses it.
 */
#include "engine/core/game_object.h"

#include <algorithm>
#include <array>
#include <typeinfo>

#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/world.h"
#include "engine/time/time.h"

namespace marbo {

GameObject::GameObject(std::string n, Scene* scene) : name(std::move(n)), m_scene(scene) {
    m_id = HandleRegistry::Add(this);
}

// Runs before the members are freed, so handles to the components already read empty while the
// component destructors run.
GameObject::~GameObject() {
    for (auto& c : m_components) HandleRegistry::Remove(c->m_id);
    HandleRegistry::Remove(m_id);
}

GameObject* GameObject::Create(std::string n) {
    World& w = *World::Current();
    Scene& s = w.targetScene();
    // The constructor is private, so std::make_unique cannot reach it.
    auto obj = std::unique_ptr<GameObject>(new GameObject(std::move(n), &s));
    GameObject* raw = obj.get();
    w.Register(std::move(obj), s);
    return raw;
}

// Recurses up the parents: one ancestor that is switched off or has no scene makes everything
// below it inactive.
bool GameObject::activeInHierarchy() const {
    if (!m_activeSelf || !m_scene) return false;
    const Transform* p = m_transform.parent();
    return p ? p->gameObject().activeInHierarchy() : true;
}

void GameObject::SetActive(bool value) {
    if (value == m_activeSelf) return;
    // Must be read before the flag changes. Under an inactive parent both was and now are false,
    // so the flag is stored but neither Activate nor Deactivate runs.
    const bool was = activeInHierarchy();
    m_activeSelf = value;
    const bool now = activeInHierarchy();
    World* w = World::Current();
    if (!w || !m_scene) return;
    w->MarkDirty();
    if (!was && now) w->Activate(*this);
    if (was && !now) w->Deactivate(*this);
}

void GameObject::OnParentChanged(bool wasActive) {
    World* w = World::Current();
    if (!w || !m_scene) return;
    // A child lives in its parent's scene, so it neither outlives the parent nor dies before it.
    if (const Transform* p = m_transform.parent(); p && p->gameObject().m_scene)
        w->MoveToScene(*this, *p->gameObject().m_scene);
    // The new parent already counts here, so wasActive has to be read by the caller before it
    // relinks the transform.
    const bool now = activeInHierarchy();
    w->MarkDirty();
    if (!wasActive && now) w->Activate(*this);
    if (wasActive && !now) w->Deactivate(*this);
}

Component* GameObject::AttachComponent(std::unique_ptr<Component> component) {
    Component* raw = component.get();
    raw->m_object = this;
    m_components.push_back(std::move(component));
    // Components of a template are attached without telling the World, as the template has no
    // scene.
    if (World* w = World::Current(); w && m_scene) w->OnComponentAttached(*raw);
    return raw;
}

void GameObject::ForEachContactReceiver(const std::function<void(Component&)>& deliver) {
    // Handles taken before the first delivery: a handler may add or destroy components. They live on the
    // stack for the usual handful of components, so a contact costs no allocation.
    constexpr std::size_t kOnStack = 16;
    std::array<Handle<Component>, kOnStack> onStack;
    std::vector<Handle<Component>> onHeap;
    const std::size_t n = m_components.size();
    if (n > kOnStack) onHeap.resize(n);
    // 16 components still fit the array; with 17 the vector is used.
    Handle<Component>* receivers = n > kOnStack ? onHeap.data() : onStack.data();
    for (std::size_t i = 0; i < n; ++i) receivers[i] = Handle<Component>(m_components[i].get());
    for (std::size_t i = 0; i < n; ++i) {
        const Handle<Component>& h = receivers[i];
        // A handler may deactivate or destroy the object; later components then get nothing.
        if (!activeInHierarchy() || m_destroyPending) return;
        if (Component* c = h.Get()) deliver(*c);
    }
}

void GameObject::CollectComponentsInChildren(const std::type_info*, bool includeInactive,
                                             std::vector<Component*>& out) const {
    // Tested again at each level, so an inactive child drops its whole subtree while its siblings
    // are still collected. Components of every type are gathered; GetComponentsInChildren filters
    // them afterwards.
    if (!includeInactive && !activeInHierarchy()) return;
    for (const auto& c : m_components) out.push_back(c.get());
    for (const Transform* child : m_transform.children())
        child->gameObject().CollectComponentsInChildren(nullptr, includeInactive, out);
}

GameObject* GameObject::Find(std::string_view n) {
    GameObject* found = nullptr;
    World::Current()->ForEachObject([&](GameObject& o) {
        // The callback has no way to stop the walk, so !found is what keeps the first match rather
        // than the last.
        if (!found && o.name == n && o.activeInHierarchy()) found = &o;
    });
    return found;
}

GameObject* GameObject::FindWithTag(std::string_view t) {
    GameObject* found = nullptr;
    World::Current()->ForEachObject([&](GameObject& o) {
        if (!found && o.tag == t && o.activeInHierarchy()) found = &o;
    });
    return found;
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(std::string_view t) {
    std::vector<GameObject*> out;
    World::Current()->ForEachObject([&](GameObject& o) {
        if (o.tag == t && o.activeInHierarchy()) out.push_back(&o);
    });
    return out;
}

namespace {
// A template's objects belong to no scene; destroying them would strip the template for every later copy.
bool RefuseTemplate(const GameObject& object) {
    if (object.scene()) return false;
    Log::Error("Destroying assets is not permitted to avoid data loss ('" + object.name + "')");
    return true;
}
}  // namespace

void GameObject::Destroy(GameObject* object, float delay) {
    if (!object || RefuseTemplate(*object)) return;
    // The deadline is absolute game time: at 10 s a delay of 1.5 gives 11.5, and a negative delay
    // counts as 0.
    World::Current()->Destroy(*object, Time::timeAsDouble() + std::max(0.f, delay));
}

void GameObject::Destroy(Component* component, float delay) {
    if (!component || RefuseTemplate(component->gameObject())) return;
    World::Current()->Destroy(*component, Time::timeAsDouble() + std::max(0.f, delay));
}

void GameObject::DontDestroyOnLoad(GameObject* object) {
    if (!object) return;
    // A child shares its parent's scene, so it is refused with a warning and neither it nor its
    // root moves.
    if (object->transform().parent()) {
        Log::Warning("DontDestroyOnLoad only works for root GameObjects");
        return;
    }
    World::Current()->MoveToPersistent(*object);
}

}  // namespace marbo
