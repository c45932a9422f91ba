#pragma once
#include <functional>

#include "engine/core/math.h"
#include "engine/tween/tween_handle.h"

namespace marbo {

class Component;
class Transform;

/// Tweens of transforms and of any float or colour value, as components start them. Each operation returns
/// a handle for easing (default `OutQuad`), completion, delay, loops and killing. Transform tweens read their
/// start value when they start (after any delay), target their transform for `Kill(transform)` and end
/// silently when the transform's object is destroyed. No value is rounded unless snapping is asked for.
class Tweens {
  public:
    /// Moves to a world position.
    static TweenHandle DoMove(Transform& t, const Vec3& endWorld, float duration);
    static TweenHandle DoMoveX(Transform& t, float endWorldX, float duration);
    static TweenHandle DoMoveY(Transform& t, float endWorldY, float duration);
    static TweenHandle DoMoveZ(Transform& t, float endWorldZ, float duration);
    /// Moves to a position relative to the parent.
    static TweenHandle DoLocalMove(Transform& t, const Vec3& endLocal, float duration);
    static TweenHandle DoLocalMoveX(Transform& t, float endLocalX, float duration);
    static TweenHandle DoLocalMoveY(Transform& t, float endLocalY, float duration);
    static TweenHandle DoLocalMoveZ(Transform& t, float endLocalZ, float duration);
    /// Scales the local scale, all axes or one.
    static TweenHandle DoScale(Transform& t, const Vec3& endScale, float duration);
    static TweenHandle DoScaleX(Transform& t, float endScaleX, float duration);
    static TweenHandle DoScaleY(Transform& t, float endScaleY, float duration);
    static TweenHandle DoScaleZ(Transform& t, float endScaleZ, float duration);
    /// Turns to a world (or local) rotation given in Euler degrees, along the shortest way.
    static TweenHandle DoRotate(Transform& t, const Vec3& endEulerWorld, float duration);
    static TweenHandle DoLocalRotate(Transform& t, const Vec3& endEulerLocal, float duration);

    /// Jumps to a world position in `numJumps` hops of height `jumpPower`. With s the world position when the
    /// tween starts, e the end and p the eased progress in [0, 1]:
    ///   x = s.x + (e.x − s.x)·p,   z = s.z + (e.z − s.z)·p,
    ///   y = s.y + (e.y − s.y)·p + jumpPower · 4·f·(1 − f),   f = fraction of p·numJumps (0 at p = 1).
    /// Each hop is a parabola over the straight line from s to e that leaves and meets the line at the hop's
    /// ends and peaks `jumpPower` above it at the hop's middle; one hop peaks at p = 0.5, at height
    /// (s.y + e.y) / 2 + jumpPower. The ease shapes the whole jump; fewer than one hop counts as one.
    static TweenHandle DoJump(Transform& t, const Vec3& endWorld, float jumpPower, int numJumps,
                              float duration);

    /// Tweens any float from its getter's value (read when the tween starts) to `end` through its setter.
    /// Without an owner it runs until it ends or is killed: the getter and setter must stay valid that long.
    static TweenHandle DoFloat(std::function<float()> getter, std::function<void(float)> setter, float end,
                               float duration);
    /// The same, targeting `owner` (for `Kill(owner)`) and ending silently when it is destroyed.
    static TweenHandle DoFloat(const Component& owner, std::function<float()> getter,
                               std::function<void(float)> setter, float end, float duration);
    /// Tweens a colour channel by channel (alpha included).
    static TweenHandle DoColor(std::function<Color()> getter, std::function<void(const Color&)> setter,
                               const Color& end, float duration);
    static TweenHandle DoColor(const Component& owner, std::function<Color()> getter,
                               std::function<void(const Color&)> setter, const Color& end, float duration);

    /// Kills every tween targeting the transform (or component); with `complete` each first jumps to its end
    /// and runs its completion callback. Returns how many were killed.
    static int Kill(const Transform& target, bool complete = false);
    static int Kill(const Component& target, bool complete = false);
    static int KillAll(bool complete = false);
    /// Number of live tweens targeting the transform.
    static int CountOf(const Transform& target);
};

}  // namespace marbo
