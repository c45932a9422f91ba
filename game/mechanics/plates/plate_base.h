#pragma once
#include "engine/anim/animator.h"
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/type_builder.h"

namespace marbo::game {

/// What every floor plate shares: its own animator, whose bool "somethingIsOver" shows the plate pressed,
/// and the optional animator of the object it controls, whose bool "bool" is true while that object is on.
/// The own animator is fetched from the plate's object when the scene starts (or at the first press, if a
/// body lands on it before that).
class PlateBase : public marbo::Component {
  public:
    /// The plate's own look.
    marbo::Handle<marbo::Animator> animator;
    /// The controlled object (a bridge, a wall, a stair); may be empty.
    marbo::Handle<marbo::Animator> animatorAfterClick;

    void Start() override;

  protected:
    template <class T>
    static void DescribePlate(marbo::TypeBuilder<T>& t) {
        t.Field("animator", static_cast<marbo::Handle<marbo::Animator> T::*>(&PlateBase::animator))
            .Field("animatorAfterClick",
                   static_cast<marbo::Handle<marbo::Animator> T::*>(&PlateBase::animatorAfterClick));
    }
    /// Sets "somethingIsOver" on the plate's own animator.
    void SetLook(bool pressed);
    /// Sets "bool" on the controlled animator, when there is one.
    void SetControlled(bool on);
    /// The controlled animator's "bool" (false when there is none).
    bool Controlled() const;
    /// True when the other body is the player cube.
    static bool IsPlayer(const marbo::GameObject* other);
};

/// The animator of the first active object with this name in the loaded scenes, or null.
marbo::Animator* AnimatorOfObject(std::string_view name);

}  // namespace marbo::game
