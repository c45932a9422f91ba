#pragma once
#include <cstdint>
#include <functional>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/handle.h"
#include "engine/tween/ease.h"

namespace marbo {

/// How a looping tween starts each new round: from the beginning again, or back the way it came.
enum class LoopType { Restart, Yoyo };

/// One running tween as the tween service keeps it. Made by the `Tweens` operations, driven by
/// `TweenService`, reached by games through a `TweenHandle`.
struct TweenRecord {
    uint64_t id = 0;
    /// What `Tweens::Kill(target)` matches: the transform or component the tween drives (may be null).
    const void* target = nullptr;
    /// The tween ends silently once a linked object or component is destroyed.
    Handle<GameObject> linkObject;
    Handle<Component> linkComponent;
    bool linkedToObject = false;
    bool linkedToComponent = false;

    float duration = 0;
    float delayLeft = 0;
    double elapsed = 0;  // seconds played since the tween started, over all rounds
    Ease ease = Ease::OutQuad;
    int loops = 1;  // rounds to play; -1 plays for ever
    LoopType loopType = LoopType::Restart;
    bool snapping = false;
    bool unscaled = false;
    bool paused = false;
    bool started = false;
    bool finished = false;  // completed or killed: removed after the current step
    int64_t createdFrame = 0;

    /// Reads the start values, once, when the tween starts (after its delay).
    std::function<void()> capture;
    /// Writes the value at an eased progress in [0, 1].
    std::function<void(float eased, bool snap)> apply;
    std::function<void()> onComplete;

    bool LinkAlive() const {
        if (linkedToObject && !linkObject) return false;
        if (linkedToComponent && !linkComponent) return false;
        return true;
    }
};

}  // namespace marbo
