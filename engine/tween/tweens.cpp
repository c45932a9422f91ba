/*
 * Builds every tween as two closures, one that captures the start value and one that writes the
 * value for a given progress, and hands both to the current engine's tween service in a record.
 * Most transform tweens go through a vector or rotation helper, while jumps, floats and colours
 * make their own closures. The start value sits behind a shared pointer because the closures are
 * stored separately and both need it. Capture has to run before the first apply, or the tween
 * would run from the placeholder value. Kills and counts go to the same service and match tweens
 * by target address.
 */
#include "engine/tween/tweens.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/tween/tween_service.h"

namespace marbo {
namespace {

using VecGetter = Vec3 (*)(const Transform&);
using VecSetter = void (*)(Transform&, const Vec3&);

// The flag is a function static, so the error appears once per process, not once per engine; the
// caller gets nullptr every time.
TweenService* ServiceOrComplain() {
    TweenService* s = TweenService::Current();
    static bool complained = false;
    if (!s && !complained) {
        complained = true;
        Log::Error(
            "Tweens: this engine has no tween service (InstallTweens was not called); tweens do nothing");
    }
    return s;
}

float Mix(float a, float b, float p) {
    return a + (b - a) * p;
}
// std::round takes halves away from zero: 2.5 becomes 3 and -2.5 becomes -3.
float Snap(float v, bool snap) {
    return snap ? std::round(v) : v;
}

// Without a service the closures are dropped and an empty handle comes back. The target is a bare
// address that only identifies the tween; the link arguments are what tie it to an object's or
// component's life, and either may be null.
TweenHandle Start(const void* target, const GameObject* linkObject, const Component* linkComponent,
                  float duration, std::function<void()> capture, std::function<void(float, bool)> apply) {
    TweenService* s = ServiceOrComplain();
    if (!s) return {};
    auto r = std::make_unique<TweenRecord>();
    r->target = target;
    if (linkObject) {
        r->linkObject = Handle<GameObject>(linkObject);
        // The flag records that a link was made, which a handle that has become empty could no
        // longer tell.
        r->linkedToObject = true;
    }
    if (linkComponent) {
        r->linkComponent = Handle<Component>(linkComponent);
        r->linkedToComponent = true;
    }
    // A negative duration becomes 0. The argument order also turns NaN into 0, because std::max
    // keeps its first argument when the comparison is false.
    r->duration = std::max(0.f, duration);
    r->capture = std::move(capture);
    r->apply = std::move(apply);
    return s->Add(std::move(r));
}

// All axes (axis < 0) or one axis of a transform vector. A one-axis tween leaves the other axes as they are
// at each step, so tweens of different axes of the same vector combine.
TweenHandle VectorTween(Transform& t, const Vec3& end, int axis, float duration, VecGetter get,
                        VecSetter set) {
    // The closures hold a handle and look the transform up on each run instead of keeping a
    // reference. They use it without a null check, so they rely on the object link to end the
    // tween once the object is gone.
    const Handle<GameObject> obj(&t.gameObject());
    auto start = std::make_shared<Vec3>(0.f);
    return Start(
        &t, &t.gameObject(), nullptr, duration, [obj, start, get] { *start = get(obj->transform()); },
        [obj, start, end, axis, get, set](float p, bool snap) {
            Transform& tr = obj->transform();
            // Reading the current vector again at each step is what lets axes combine. An x tween
            // from 2 to 10 at p = 0.5 writes x = 6 and puts back whatever y and z hold now,
            // including values another tween has just written.
            Vec3 v = get(tr);
            for (int i = 0; i < 3; ++i)
                if (axis < 0 || axis == i) v[i] = Snap(Mix((*start)[i], end[i], p), snap);
            set(tr, v);
        });
}

// These getter and setter pairs give world position, local position and local scale one signature,
// so VectorTween can serve all three through plain function pointers.
Vec3 WorldPosition(const Transform& t) {
    return t.position();
}
void SetWorldPosition(Transform& t, const Vec3& v) {
    t.SetPosition(v);
}
Vec3 LocalPosition(const Transform& t) {
    return t.localPosition;
}
void SetLocalPosition(Transform& t, const Vec3& v) {
    t.localPosition = v;
}
Vec3 LocalScale(const Transform& t) {
    return t.localScale;
}
void SetLocalScale(Transform& t, const Vec3& v) {
    t.localScale = v;
}

// The two zero components are never used as end values, since VectorTween skips every axis but the
// one it is given.
Vec3 Axis(int axis, float value) {
    Vec3 v(0.f);
    v[axis] = value;
    return v;
}

// Interpolates quaternions rather than angles, so only the final orientation counts: from 0 to 270
// degrees about one axis it turns 90 degrees backwards, and a full 360 does not turn at all. The
// snap flag is ignored here.
TweenHandle RotationTween(Transform& t, const Vec3& endEuler, float duration, bool world) {
    const Handle<GameObject> obj(&t.gameObject());
    const Quat end = EulerToQuat(endEuler);
    auto start = std::make_shared<Quat>(1.f, 0.f, 0.f, 0.f);
    return Start(
        &t, &t.gameObject(), nullptr, duration,
        [obj, start, world] {
            *start = world ? obj->transform().rotation() : obj->transform().localRotation;
        },
        [obj, start, end, world](float p, bool) {
            // Normalizing keeps rounding errors in the interpolation from leaving a quaternion
            // that is not of unit length.
            const Quat q = glm::normalize(glm::slerp(*start, end, p));
            if (world)
                obj->transform().SetRotation(q);
            else
                obj->transform().localRotation = q;
        });
}

}  // namespace

TweenHandle Tweens::DoMove(Transform& t, const Vec3& endWorld, float duration) {
    return VectorTween(t, endWorld, -1, duration, WorldPosition, SetWorldPosition);
}
// The axis index goes in twice, once to place the value and once to choose the written axis; the
// two must agree, or the tween would run to 0.
TweenHandle Tweens::DoMoveX(Transform& t, float x, float duration) {
    return VectorTween(t, Axis(0, x), 0, duration, WorldPosition, SetWorldPosition);
}
TweenHandle Tweens::DoMoveY(Transform& t, float y, float duration) {
    return VectorTween(t, Axis(1, y), 1, duration, WorldPosition, SetWorldPosition);
}
TweenHandle Tweens::DoMoveZ(Transform& t, float z, float duration) {
    return VectorTween(t, Axis(2, z), 2, duration, WorldPosition, SetWorldPosition);
}
TweenHandle Tweens::DoLocalMove(Transform& t, const Vec3& endLocal, float duration) {
    return VectorTween(t, endLocal, -1, duration, LocalPosition, SetLocalPosition);
}
TweenHandle Tweens::DoLocalMoveX(Transform& t, float x, float duration) {
    return VectorTween(t, Axis(0, x), 0, duration, LocalPosition, SetLocalPosition);
}
TweenHandle Tweens::DoLocalMoveY(Transform& t, float y, float duration) {
    return VectorTween(t, Axis(1, y), 1, duration, LocalPosition, SetLocalPosition);
}
TweenHandle Tweens::DoLocalMoveZ(Transform& t, float z, float duration) {
    return VectorTween(t, Axis(2, z), 2, duration, LocalPosition, SetLocalPosition);
}
TweenHandle Tweens::DoScale(Transform& t, const Vec3& endScale, float duration) {
    return VectorTween(t, endScale, -1, duration, LocalScale, SetLocalScale);
}
TweenHandle Tweens::DoScaleX(Transform& t, float x, float duration) {
    return VectorTween(t, Axis(0, x), 0, duration, LocalScale, SetLocalScale);
}
TweenHandle Tweens::DoScaleY(Transform& t, float y, float duration) {
    return VectorTween(t, Axis(1, y), 1, duration, LocalScale, SetLocalScale);
}
TweenHandle Tweens::DoScaleZ(Transform& t, float z, float duration) {
    return VectorTween(t, Axis(2, z), 2, duration, LocalScale, SetLocalScale);
}
TweenHandle Tweens::DoRotate(Transform& t, const Vec3& endEulerWorld, float duration) {
    return RotationTween(t, endEulerWorld, duration, true);
}
TweenHandle Tweens::DoLocalRotate(Transform& t, const Vec3& endEulerLocal, float duration) {
    return RotationTween(t, endEulerLocal, duration, false);
}

// Writes all three axes at every step, unlike a one-axis move, so another tween on this position
// does not combine with it.
TweenHandle Tweens::DoJump(Transform& t, const Vec3& endWorld, float jumpPower, int numJumps,
                           float duration) {
    const Handle<GameObject> obj(&t.gameObject());
    // Zero hops would hold the phase at 0 and flatten the jump into a straight line.
    const int hops = std::max(1, numJumps);
    auto start = std::make_shared<Vec3>(0.f);
    return Start(
        &t, &t.gameObject(), nullptr, duration, [obj, start] { *start = obj->transform().position(); },
        [obj, start, endWorld, jumpPower, hops](float p, bool snap) {
            const Vec3& s = *start;
            // With two hops at p = 0.75 the phase is 1.5 and f is 0.5, so the lift is jumpPower ·
            // 4 · 0.25, the peak of the second hop.
            const float phase = p * hops;
            float f = phase - std::floor(phase);
            // At p = 1 the phase is already whole; the test matters for a progress above 1, where
            // another hop would otherwise begin.
            if (p >= 1.f) f = 0.f;
            Vec3 v(Mix(s.x, endWorld.x, p), Mix(s.y, endWorld.y, p) + jumpPower * 4.f * f * (1.f - f),
                   Mix(s.z, endWorld.z, p));
            for (int i = 0; i < 3; ++i) v[i] = Snap(v[i], snap);
            obj->transform().SetPosition(v);
        });
}

TweenHandle Tweens::DoFloat(std::function<float()> getter, std::function<void(float)> setter, float end,
                            float duration) {
    auto start = std::make_shared<float>(0.f);
    return Start(
        nullptr, nullptr, nullptr, duration, [getter = std::move(getter), start] { *start = getter(); },
        [setter = std::move(setter), start, end](float p, bool snap) {
            setter(Snap(Mix(*start, end, p), snap));
        });
}

TweenHandle Tweens::DoFloat(const Component& owner, std::function<float()> getter,
                            std::function<void(float)> setter, float end, float duration) {
    // The owner is attached after the tween has been added, which is in time because a new tween
    // takes its first step in the next frame's tween stage.
    return DoFloat(std::move(getter), std::move(setter), end, duration).SetTarget(&owner).SetLink(owner);
}

TweenHandle Tweens::DoColor(std::function<Color()> getter, std::function<void(const Color&)> setter,
                            const Color& end, float duration) {
    auto start = std::make_shared<Color>();
    return Start(
        nullptr, nullptr, nullptr, duration, [getter = std::move(getter), start] { *start = getter(); },
        [setter = std::move(setter), start, end](float p, bool snap) {
            // Snapping rounds each channel to a whole number, so a channel between 0 and 1
            // switches from one to the other halfway.
            const Color& s = *start;
            setter(Color{Snap(Mix(s.r, end.r, p), snap), Snap(Mix(s.g, end.g, p), snap),
                         Snap(Mix(s.b, end.b, p), snap), Snap(Mix(s.a, end.a, p), snap)});
        });
}

TweenHandle Tweens::DoColor(const Component& owner, std::function<Color()> getter,
                            std::function<void(const Color&)> setter, const Color& end, float duration) {
    return DoColor(std::move(getter), std::move(setter), end, duration).SetTarget(&owner).SetLink(owner);
}

// Asks for the service directly, so killing in an engine without tweens returns 0 and logs
// nothing.
int Tweens::Kill(const Transform& target, bool complete) {
    TweenService* s = TweenService::Current();
    return s ? s->KillTarget(&target, complete) : 0;
}

// The owner overloads also take the address through a Component reference, so the pointers match
// even for a class with several bases.
int Tweens::Kill(const Component& target, bool complete) {
    TweenService* s = TweenService::Current();
    return s ? s->KillTarget(&target, complete) : 0;
}

int Tweens::KillAll(bool complete) {
    TweenService* s = TweenService::Current();
    return s ? s->KillAll(complete) : 0;
}

int Tweens::CountOf(const Transform& target) {
    TweenService* s = TweenService::Current();
    return s ? s->CountTarget(&target) : 0;
}

}  // namespace marbo
