/*
 * Ties a clip's curves to objects once, then writes their values each time it is applied. Bind
 * does the searching by path and component name, and Apply only follows the stored handles, so
 * objects added or renamed later are not picked up until Bind runs again.
 */
#include "engine/anim/clip_binding.h"

namespace marbo {
namespace {

// A one-axis curve carries its number in v[0] whichever axis it drives: with axis 1, v[0] goes to
// target[1] and the other two stay.
void WriteVector(Vec3& target, const AnimationCurve& c, const std::array<float, 4>& v) {
    if (c.axis < 0)
        target = Vec3(v[0], v[1], v[2]);
    else
        target[c.axis] = v[0];
}

}  // namespace

void ClipBinding::Bind(const AnimationClip& clip, GameObject& root, std::vector<std::string>& missing) {
    m_clip = &clip;
    m_bound.clear();
    for (const AnimationCurve& c : clip.curves) {
        Transform* t = c.path.empty() ? &root.transform() : root.transform().Find(c.path);
        Component* component = nullptr;
        // The type name must match exactly, and the first matching component wins when an object
        // has several.
        if (t && c.target == CurveTarget::ComponentProperty)
            for (const auto& owned : t->gameObject().components())
                if (owned->Type().name == c.component) {
                    component = owned.get();
                    break;
                }
        if (!t || (c.target == CurveTarget::ComponentProperty && !component)) {
            missing.push_back((c.path.empty() ? "" : c.path + ":") +
                              (c.component.empty() ? "" : c.component + ".") + c.property);
            continue;
        }
        // Stores a pointer into `clip.curves`, so the clip must outlive this binding and its curve
        // list must not change.
        m_bound.push_back({&c, Handle<GameObject>(&t->gameObject()), Handle<Component>(component)});
    }
}

void ClipBinding::Apply(float time) const {
    for (const Bound& b : m_bound) {
        GameObject* o = b.object.Get();
        if (!o) continue;
        const AnimationCurve& c = *b.curve;
        const std::array<float, 4> v = c.Evaluate(time);
        Transform& t = o->transform();
        switch (c.target) {
            case CurveTarget::LocalPosition:
                WriteVector(t.localPosition, c, v);
                break;
            case CurveTarget::LocalScale:
                WriteVector(t.localScale, c, v);
                break;
            case CurveTarget::LocalEulerAngles: {
                // A one-axis curve keeps the other two angles the object has now.
                Vec3 euler = c.axis < 0 ? Vec3(0.f) : t.localEulerAngles();
                WriteVector(euler, c, v);
                t.SetLocalEulerAngles(euler);
                break;
            }
            case CurveTarget::Active: {
                // 0.5 and above count as on, so 0.4 switches the object off.
                const bool on = v[0] >= 0.5f;
                // Called only on a change, since Apply writes the same value again on many frames.
                if (o->activeSelf() != on) o->SetActive(on);
                break;
            }
            case CurveTarget::ComponentProperty:
                if (Component* comp = b.component.Get()) c.custom->set(*comp, v.data());
                break;
        }
    }
}

}  // namespace marbo
