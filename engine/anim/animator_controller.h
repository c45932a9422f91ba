#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/animation_clip.h"
#include "engine/core/asset.h"
#include "engine/core/reflect.h"

namespace marbo {

enum class AnimatorParameterType { Bool, Trigger, Int, Float };
/// How a condition tests its parameter: If / IfNot for bools and triggers, Greater / Less for numbers,
/// Equals / NotEqual for ints.
enum class AnimatorConditionMode { If, IfNot, Greater, Less, Equals, NotEqual };

/// A named value that transitions test. {"name": "TrapOn", "type": "Bool", "default": false}
struct AnimatorParameter {
    std::string name;
    AnimatorParameterType type = AnimatorParameterType::Bool;
    /// The starting value (bools and triggers as 0 or 1).
    float defaultValue = 0;
};

/// {"parameter": "bool", "mode": "If"} or {"parameter": "count", "mode": "Greater", "threshold": 2}
struct AnimatorCondition {
    std::string parameter;
    AnimatorConditionMode mode = AnimatorConditionMode::If;
    float threshold = 0;
    int parameterIndex = -1;  // resolved when the controller loads
};

/// A state plays one clip (or none: it holds the pose). "clip" is an AnimationClip asset's name or a clip
/// written in place. {"name": "Down", "clip": "PlateDown", "speed": 1}
struct AnimatorState {
    std::string name;
    const AnimationClip* clip = nullptr;
    /// Set when the clip was written in place; `clip` then points at it.
    std::shared_ptr<const AnimationClip> ownedClip;
    float speed = 1;
};

/// A move from one state (or from any state, "from": "Any") to another, taken when all its conditions hold
/// and, with an exit time, once the state has played that fraction of its clip (1 = to its end). Transitions
/// are instant. {"from": "Up", "to": "Down", "conditions": [...], "exitTime": 1}
struct AnimatorTransition {
    std::string from;
    std::string to;
    std::vector<AnimatorCondition> conditions;
    bool hasExitTime = false;
    float exitTime = 1;
    /// For transitions from any state: may also restart the state it leads to.
    bool canTransitionToSelf = false;
    int fromIndex = -1;  // -1: from any state
    int toIndex = -1;
};

/// The state machine an Animator runs: parameters, states with clips, a default state and transitions.
/// Data: {"type": "AnimatorController", "name": "Plate", "parameters": [...], "defaultState": "Up",
/// "states": [...], "transitions": [...]}. The states and transitions name each other and the parameters;
/// every name is checked when the controller loads.
class AnimatorController : public Asset {
    MARBO_ASSET(AnimatorController)
  public:
    std::vector<AnimatorParameter> parameters;
    /// Empty: the first state.
    std::string defaultState;
    std::vector<AnimatorState> states;
    std::vector<AnimatorTransition> transitions;

    int FindState(std::string_view name) const;
    int FindParameter(std::string_view name) const;
    /// The default state's index, or -1 when there are no states.
    int DefaultStateIndex() const;

    /// Checks the default state's name against the states; an error text or empty.
    std::string CheckDefaultState() const;
    /// Resolves the transitions' state and parameter names; an error text or empty. Loading calls both
    /// (fields are read in name order, so states and parameters are there before the transitions).
    std::string LinkTransitions();
};

/// A loaded asset, or the problems that kept it from loading.
template <class A>
struct AnimAssetLoad {
    std::unique_ptr<A> asset;
    std::string error;
    bool ok() const { return asset != nullptr; }
};

/// Reads a controller from its data entry. Clips named by string are looked up through `refs`, or among the
/// content's loaded assets when `refs` is null; clips may also be written in place.
AnimAssetLoad<AnimatorController> LoadAnimatorController(const nlohmann::json& entry,
                                                         RefResolver* refs = nullptr);
/// Reads a clip from its data entry.
AnimAssetLoad<AnimationClip> LoadAnimationClip(const nlohmann::json& entry, RefResolver* refs = nullptr);

}  // namespace marbo

MARBO_ENUM(marbo::AnimatorParameterType, "Bool", "Trigger", "Int", "Float");
MARBO_ENUM(marbo::AnimatorConditionMode, "If", "IfNot", "Greater", "Less", "Equals", "NotEqual");
