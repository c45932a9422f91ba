/*
 * Resolves a component's material from two pointers, the object's own instance and the shared one,
 * with the default behind them. m_ownsInstance is true exactly while m_instance is set.
 */
#include "engine/render/renderer_component.h"

namespace marbo {

RendererComponent::RendererComponent(const RendererComponent& other)
    : Component(other),
      sortingOrder(other.sortingOrder),
      m_shared(other.m_instance ? other.m_instance : other.m_shared) {}

Material& RendererComponent::activeMaterial() const {
    if (m_instance) return *m_instance;
    if (m_shared) return *m_shared;
    return *DefaultMaterial();
}

void RendererComponent::SetSharedMaterial(std::shared_ptr<Material> material) {
    m_shared = std::move(material);
    m_instance.reset();
    m_ownsInstance = false;
}

// The component keeps its ownership, so setting either material afterwards can free the returned
// object.
Material* RendererComponent::material() {
    if (!m_instance) {
        const Material& from = m_shared ? *m_shared : *DefaultMaterial();
        m_instance = std::make_shared<Material>(from);
        m_instance->name = from.name + " (Instance)";
        m_ownsInstance = true;
    }
    return m_instance.get();
}

// Null drops the own copy and brings the shared material back.
void RendererComponent::SetMaterial(std::shared_ptr<Material> material) {
    m_instance = std::move(material);
    m_ownsInstance = m_instance != nullptr;
}

}  // namespace marbo
