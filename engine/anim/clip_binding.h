#pragma once
#include <string>
#include <vector>

#include "engine/anim/animation_clip.h"
#include "engine/core/game_object.h"
#include "engine/core/handle.h"

namespace marbo {

/// A clip's curves tied to the objects of one animated tree, found once by path.
class ClipBinding {
  public:
    /// Finds each curve's object below `root` (and its component for component properties). Curves whose
    /// object or component is missing are left out; their "path:property" is added to `missing`.
    void Bind(const AnimationClip& clip, GameObject& root, std::vector<std::string>& missing);
    /// Writes every bound curve's value at `time` seconds into the clip; objects destroyed since are skipped.
    void Apply(float time) const;
    const AnimationClip* clip() const { return m_clip; }

  private:
    struct Bound {
        const AnimationCurve* curve;
        Handle<GameObject> object;
        Handle<Component> component;
    };
    const AnimationClip* m_clip = nullptr;
    std::vector<Bound> m_bound;
};

}  // namespace marbo
