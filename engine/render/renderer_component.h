#pragma once
#include <memory>

#include "engine/core/component.h"
#include "engine/core/type_builder.h"
#include "engine/render/material.h"

namespace marbo {

/// What every drawn component shares: its material, shared or the object's own copy, as the common
/// engines do it. Changing `sharedMaterial()` changes every renderer that uses that material;
/// `material()` gives this renderer a copy of its own the first time and returns that copy from then on.
/// Pure data: nothing here touches the GPU, so renderers work in headless runs.
class RendererComponent : public Component {
  public:
    RendererComponent() = default;
    /// A copied renderer uses the original's current material as its shared one (an own copy included)
    /// and makes its own copy again on its first `material()` call.
    RendererComponent(const RendererComponent& other);

    /// The material in use: the object's own copy when one was made, else the shared one, else the
    /// engine's default. Never null.
    Material& activeMaterial() const;
    /// The shared material (null when none was given).
    const std::shared_ptr<Material>& sharedMaterial() const { return m_shared; }
    /// Replaces the shared material and forgets the object's own copy.
    void SetSharedMaterial(std::shared_ptr<Material> material);
    /// The object's own material, copied from the shared one (or the default) on the first call.
    Material* material();
    /// Makes `material` this object's own material.
    void SetMaterial(std::shared_ptr<Material> material);
    bool hasOwnMaterial() const { return m_ownsInstance; }

    /// Drawing order among sprites and other blended renderers (higher is drawn later).
    int sortingOrder = 0;

  protected:
    /// Field names shared by the derived types' descriptions.
    template <class T>
    static void DescribeRenderer(TypeBuilder<T>& t) {
        t.Field("material", static_cast<std::shared_ptr<Material> T::*>(&RendererComponent::m_shared))
            .Field("sortingOrder", static_cast<int T::*>(&RendererComponent::sortingOrder));
    }
    /// The material a renderer of this kind uses when none is given.
    virtual const std::shared_ptr<Material>& DefaultMaterial() const { return Material::Default(); }

    std::shared_ptr<Material> m_shared;

  private:
    std::shared_ptr<Material> m_instance;
    bool m_ownsInstance = false;
};

}  // namespace marbo
